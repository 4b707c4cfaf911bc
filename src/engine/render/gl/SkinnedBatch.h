#pragma once
// Every skinned renderer of one material in a single draw per pass: their meshes (and coarse levels)
// sit side by side in shared buffers, each vertex carrying the slot of its bone's matrix in a float
// texture that is refilled each frame. Each frame picks, per renderer and pass, the detailed mesh, the
// coarse one or nothing (outside the view), and draws the picked triangles from one index list. A mesh
// whose version changes re-uploads only its own range; a change in who is in the batch (or in a mesh's
// size) rebuilds the buffers.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/CullView.h"
#include "engine/render/Mat4.h"

namespace ts {

class SkinnedMeshRenderer;
class Mesh;

class SkinnedBatch {
public:
    SkinnedBatch();
    ~SkinnedBatch();
    SkinnedBatch(const SkinnedBatch&) = delete;
    SkinnedBatch& operator=(const SkinnedBatch&) = delete;

    // The renderers to draw this frame, in a stable order, as the camera's pass sees them and (when
    // shadows are drawn) the light's.
    void Sync(const std::vector<SkinnedMeshRenderer*>& renderers, const CullView& view, const CullView* shadows);
    void Draw(int boneTextureUnit, bool shadowPass) const;
    int triangleCount(bool shadowPass) const { return (shadowPass ? shadowIndices_ : mainIndices_) / 3; }
    int drawn() const { return drawn_; }                    // renderers in the camera's pass
    int coarse() const { return coarse_; }                  // of which at the coarse level
    int rebuilds() const { return rebuilds_; }
    size_t partialUploads() const { return partialUploads_; }

private:
    struct Range {
        size_t first = 0, count = 0;  // into indices_
    };
    struct Member {
        const SkinnedMeshRenderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        const Mesh* lod = nullptr;
        size_t vertexCount = 0, triangleCount = 0, lodVertexCount = 0, boneSlots = 0;
        size_t firstVertex = 0, firstLodVertex = 0, firstSlot = 0;
        Range full, coarse;
        uint64_t version = 0;
    };
    bool SameMembers(const std::vector<SkinnedMeshRenderer*>& renderers) const;
    void Rebuild(const std::vector<SkinnedMeshRenderer*>& renderers);
    void AppendVertices(const Member& m, std::vector<float>& geometry, std::vector<uint8_t>& colors) const;
    void AppendLodVertices(const Member& m, std::vector<float>& geometry, std::vector<uint8_t>& colors) const;
    Range AppendIndices(const Mesh& mesh, size_t firstVertex);
    void UploadRange(const Member& m);
    void UploadBones(const std::vector<SkinnedMeshRenderer*>& renderers, const CullView& view, const CullView* shadows);
    void Pick(const Member& m, CullView::Detail detail, std::vector<uint32_t>& out);
    void UploadPicks();

    std::vector<Member> members_;
    std::vector<uint32_t> indices_;      // every member's triangles at both levels, never uploaded whole
    std::vector<CullView::Detail> picks_, lastPicks_;  // per member: camera's pass, then shadow pass
    std::vector<uint32_t> frame_;        // the picked triangles: camera's pass, then shadow pass
    GLuint vao_ = 0, geometry_ = 0, colors_ = 0, ebo_ = 0, bones_ = 0;
    uint64_t context_ = 0;
    int mainIndices_ = 0, shadowIndices_ = 0, drawn_ = 0, coarse_ = 0;
    bool picksUploaded_ = false;
    size_t totalSlots_ = 0;
    int boneRows_ = 0;
    std::vector<float> boneData_;
    std::vector<Mat4> scratch_;
    int rebuilds_ = 0;
    size_t partialUploads_ = 0;
};

}  // namespace ts
