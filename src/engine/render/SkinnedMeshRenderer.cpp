/*
 * Poses a mesh by its bones. ComputeSkinMatrices yields one matrix per bone plus a last fallback
 * slot, and SlotsOfVertex tells which of those slots move a vertex and by how much. WorldVertices
 * combines the two exactly, while WorldBounds transforms one cached box per slot instead of every
 * vertex. The slot numbering must stay the same across all of these.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Frustum.h"

namespace ts {

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    bones_.clear();
    for (Transform* t : bones) bones_.emplace_back(t ? &t->gameObject() : nullptr);
    // Old bind poses belong to the old bones. Dropping them makes the next ComputeSkinMatrices
    // capture new ones, so a caller with its own bind poses must set them after this call.
    bindPoses.clear();
}

Transform* SkinnedMeshRenderer::bone(size_t i) const {
    if (i >= bones_.size()) return nullptr;
    GameObject* g = bones_[i].Get();
    return g ? &g->transform() : nullptr;
}

// Each bind pose takes a mesh vertex to the world through the renderer, then into the bone's
// space. A bone that is gone keeps the identity.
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
        // While a bone is still where it was captured, its matrix cancels against the inverse in
        // the bind pose and leaves the renderer's pose at that time, so the mesh appears
        // undeformed. A missing bone falls back to the renderer's current pose.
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
    if (sharedMesh) SlotsOfVertex(*sharedMesh, vertex, slots, weights);
}

void SkinnedMeshRenderer::SlotsOfVertex(const Mesh& mesh, size_t vertex, std::array<size_t, 4>& slots,
                                        std::array<float, 4>& weights) const {
    size_t none = bones_.size();
    slots = {none, none, none, none};
    weights = {1, 0, 0, 0};
    // Bone numbers past the end go to the fallback slot: with 20 bones, bone 25 becomes slot 20,
    // so the result can index the skin matrices.
    auto slotOf = [&](size_t b) { return b < bones_.size() ? b : none; };
    if (vertex < mesh.skinWeights.size()) {
        const SkinWeights& w = mesh.skinWeights[vertex];
        for (size_t k = 0; k < 4; ++k) {
            slots[k] = slotOf(w.bones[k]);
            weights[k] = w.weights[k];
        }
    } else if (vertex < mesh.boneIndices.size()) {
        slots[0] = slotOf(mesh.boneIndices[vertex]);
    }
}

void SkinnedMeshRenderer::UpdateSlotBoxes() {
    const Mesh* mesh = sharedMesh.get();
    size_t slotCount = bones_.size() + 1;
    // The boxes are in mesh space, so moving bones does not outdate them; a different mesh,
    // version, vertex count or bone count does.
    if (mesh == boxesMesh_ && mesh && mesh->version() == boxesVersion_ && mesh->vertices.size() == boxesVertices_ &&
        slotBoxes_.size() == slotCount)
        return;
    boxesMesh_ = mesh;
    boxesVersion_ = mesh ? mesh->version() : 0;
    boxesVertices_ = mesh ? mesh->vertices.size() : 0;
    slotBoxes_.assign(slotCount, {});
    if (!mesh) return;
    std::array<size_t, 4> slots;
    std::array<float, 4> weights;
    for (size_t v = 0; v < mesh->vertices.size(); ++v) {
        SlotsOfVertex(v, slots, weights);
        Vec3 p = mesh->vertices[v];
        // A blended vertex lies between where each of its bones would put it, so every one of those
        // boxes takes it.
        for (size_t k = 0; k < 4; ++k) {
            // The first slot counts even at weight 0, so each vertex lands in at least one box.
            if (weights[k] == 0 && k > 0) continue;
            SlotBox& b = slotBoxes_[slots[k]];
            if (!b.used) b = {{p, p}, true};
            b.box.Encapsulate(p);
        }
    }
}

Bounds SkinnedMeshRenderer::WorldBounds(const std::vector<Mat4>& skin) {
    UpdateSlotBoxes();
    Bounds out{};
    bool any = false;
    // Slots that move no vertex are skipped, as their empty boxes would stretch the result; with
    // no used slot the default Bounds is returned.
    for (size_t s = 0; s < slotBoxes_.size() && s < skin.size(); ++s) {
        if (!slotBoxes_[s].used) continue;
        Bounds b = TransformBounds(slotBoxes_[s].box, skin[s]);
        if (any) out.Encapsulate(b);
        else out = b;
        any = true;
    }
    return out;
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
        // Weights are applied as stored, without normalising: a sum below 1 would pull the vertex
        // towards the world origin.
        for (size_t k = 0; k < 4; ++k)
            if (weights[k] != 0) p += skin[slots[k]].MultiplyPoint3x4(sharedMesh->vertices[i]) * weights[k];
        out.push_back(p);
    }
    return out;
}

}  // namespace ts
