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
    if (!sharedMesh || vertex >= sharedMesh->boneIndices.size()) return bones_.size();
    size_t b = sharedMesh->boneIndices[vertex];
    return b < bones_.size() ? b : bones_.size();
}

std::vector<Vec3> SkinnedMeshRenderer::WorldVertices() {
    std::vector<Vec3> out;
    if (!sharedMesh) return out;
    std::vector<Mat4> skin;
    ComputeSkinMatrices(skin);
    out.reserve(sharedMesh->vertices.size());
    for (size_t i = 0; i < sharedMesh->vertices.size(); ++i)
        out.push_back(skin[SlotOfVertex(i)].MultiplyPoint3x4(sharedMesh->vertices[i]));
    return out;
}

}  // namespace ts
