#pragma once
// A skinned mesh: every vertex follows one bone (Mesh::boneIndices) or a weighted blend of up to four
// (Mesh::skinWeights). Painting the mesh's
// vertex colours (and calling MarkChanged) is enough for the renderer to show the new colours.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/render/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinLod.h"

namespace ts {

class SkinnedMeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::shared_ptr<Material> material;
    // Optional coarser stand-in for far views and shadows.
    std::shared_ptr<const SkinLod> lod;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }

    // The bones in the order Mesh::boneIndices refers to them. Bind poses are taken from the poses they
    // have the first time the renderer needs them, unless set beforehand.
    void SetBones(const std::vector<Transform*>& bones);
    size_t boneCount() const { return bones_.size(); }
    // Null once the bone's object is gone.
    Transform* bone(size_t i) const;

    // Per bone: from the renderer's local (mesh) space to the bone's local space at bind time.
    std::vector<Mat4> bindPoses;
    void CaptureBindPoses();

    // One matrix per bone taking mesh vertices to the world, plus a last one (the renderer's own pose)
    // for vertices whose bone is missing or out of range.
    void ComputeSkinMatrices(std::vector<Mat4>& out);
    // Index into ComputeSkinMatrices' output for a vertex (its heaviest bone when blended).
    size_t SlotOfVertex(size_t vertex) const;
    // The vertex's up to four slots and their weights (rigid vertices: one slot of weight 1).
    void SlotsOfVertex(size_t vertex, std::array<size_t, 4>& slots, std::array<float, 4>& weights) const;
    // The same for a vertex of another mesh over these bones (the coarse level).
    void SlotsOfVertex(const Mesh& mesh, size_t vertex, std::array<size_t, 4>& slots,
                       std::array<float, 4>& weights) const;
    // The box around sharedMesh as posed by skin (ComputeSkinMatrices' output).
    Bounds WorldBounds(const std::vector<Mat4>& skin);
    // The mesh as posed now, in world space (for tests and CPU-side queries).
    std::vector<Vec3> WorldVertices();

private:
    // Per skin slot, the box of the vertices it moves in mesh space (empty slots have none).
    struct SlotBox {
        Bounds box;
        bool used = false;
    };
    void UpdateSlotBoxes();

    std::vector<Weak<GameObject>> bones_;
    std::vector<SlotBox> slotBoxes_;
    const Mesh* boxesMesh_ = nullptr;
    uint64_t boxesVersion_ = 0;
    size_t boxesVertices_ = 0;
    bool enabled_ = true;
};

}  // namespace ts
