#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ts {

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    bones_.clear();
    for (Transform* t : bones) bones_.emplace_back(t ? &t->gameObject() : nullptr);
    bindPoses.clear();
}

Transform* SkinnedMeshRenderer::bone(size_t i) const {
    if (i >= bones_.size()) return nullptr;
    GameObject* g = bones_[i].Get();
    return g ? &g->transform() : nullptr;
}

void SkinnedMeshRenderer::CaptureBindPoses() {
    Mat4 self = Mat4::LocalToWorld(transform());
    bindPoses.assign(bones_.size(), Mat4::Identity());
    for (size_t i = 0; i < bones_.size(); ++i)
        if (Transform* b = bone(i)) bindPoses[i] = Mat4::LocalToWorld(*b).Inverse() * self;
}

void SkinnedMeshRenderer::ComputeSkinMatrices(std::vector<Mat4>& out) {
    if (bindPoses.size() != bones_.size()) {
        if (!bindPoses.empty())
            Log::Warn("{}: {} bind poses for {} bones; taking them from the current pose", name(),
                      bindPoses.size(), bones_.size());
        CaptureBindPoses();
    }
    Mat4 self = Mat4::LocalToWorld(transform());
    out.resize(bones_.size() + 1);
    for (size_t i = 0; i < bones_.size(); ++i) {
        Transform* b = bone(i);
        out[i] = b ? Mat4::LocalToWorld(*b) * bindPoses[i] : self;
    }
    out.back() = self;
}

size_t SkinnedMeshRenderer::SlotOfVertex(size_t vertex) const {
    std::array<size_t, 4> slots;
    std::array<float, 4> weights;
    SlotsOfVertex(vertex, slots, weights);
    size_t best = 0;
    for (size_t k = 1; k < 4; ++k)
        if (weights[k] > weights[best]) best = k;
    return slots[best];
}

void SkinnedMeshRenderer::SlotsOfVertex(size_t vertex, std::array<size_t, 4>& slots,
                                        std::array<float, 4>& weights) const {
    size_t none = bones_.size();
    slots = {none, none, none, none};
    weights = {1, 0, 0, 0};
    if (!sharedMesh) return;
    auto slotOf = [&](size_t b) { return b < bones_.size() ? b : none; };
    if (vertex < sharedMesh->skinWeights.size()) {
        const SkinWeights& w = sharedMesh->skinWeights[vertex];
        for (size_t k = 0; k < 4; ++k) {
            slots[k] = slotOf(w.bones[k]);
            weights[k] = w.weights[k];
        }
    } else if (vertex < sharedMesh->boneIndices.size()) {
        slots[0] = slotOf(sharedMesh->boneIndices[vertex]);
    }
}

std::vector<Vec3> SkinnedMeshRenderer::WorldVertices() {
    std::vector<Vec3> out;
    if (!sharedMesh) return out;
    std::vector<Mat4> skin;
    ComputeSkinMatrices(skin);
    out.reserve(sharedMesh->vertices.size());
    std::array<size_t, 4> slots;
    std::array<float, 4> weights;
    for (size_t i = 0; i < sharedMesh->vertices.size(); ++i) {
        SlotsOfVertex(i, slots, weights);
        Vec3 p{};
        for (size_t k = 0; k < 4; ++k)
            if (weights[k] != 0) p += skin[slots[k]].MultiplyPoint3x4(sharedMesh->vertices[i]) * weights[k];
        out.push_back(p);
    }
    return out;
}

}  // namespace ts
