#pragma once
// Every skinned renderer of one material in a single draw: their meshes sit side by side in shared
// buffers, each vertex carrying the slot of its bone's matrix in a float texture that is refilled each
// frame. A mesh whose version changes re-uploads only its own range; a change in who is in the batch
// (or in a mesh's size) rebuilds the buffers.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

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

    // The renderers to draw this frame, in a stable order.
    void Sync(const std::vector<SkinnedMeshRenderer*>& renderers);
    void Draw(int boneTextureUnit) const;
    int triangleCount() const { return indexCount_ / 3; }
    int rebuilds() const { return rebuilds_; }
    size_t partialUploads() const { return partialUploads_; }

private:
    struct Member {
        const SkinnedMeshRenderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        size_t vertexCount = 0, triangleCount = 0, boneSlots = 0;
        size_t firstVertex = 0, firstSlot = 0;
        uint64_t version = 0;
    };
    bool SameMembers(const std::vector<SkinnedMeshRenderer*>& renderers) const;
    void Rebuild(const std::vector<SkinnedMeshRenderer*>& renderers);
    void AppendVertices(const Member& m, std::vector<float>& geometry, std::vector<uint8_t>& colors) const;
    void UploadRange(const Member& m);
    void UploadBones(const std::vector<SkinnedMeshRenderer*>& renderers);

    std::vector<Member> members_;
    GLuint vao_ = 0, geometry_ = 0, colors_ = 0, ebo_ = 0, bones_ = 0;
    uint64_t context_ = 0;
    int indexCount_ = 0;
    size_t totalSlots_ = 0;
    int boneRows_ = 0;
    std::vector<float> boneData_;
    std::vector<Mat4> scratch_;
    int rebuilds_ = 0;
    size_t partialUploads_ = 0;
};

}  // namespace ts
