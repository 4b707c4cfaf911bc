#pragma once
// A mesh on the GPU: one vertex buffer (position, normal, colour, uv), one index buffer and a vertex
// array that also reads per-instance matrices from whatever instance buffer is bound when drawing.
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace ts {

// Interleaved per-instance data: model matrix then the normal matrix's three columns.
struct InstanceData {
    float model[16];
    float normal[9];
};

class GlMesh {
public:
    GlMesh();
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Uploads when the mesh's version differs from the last upload.
    void Sync(const Mesh& mesh);
    // Points the instance attributes at instanceBuffer + byteOffset and draws count instances.
    void DrawInstanced(GLuint instanceBuffer, size_t byteOffset, int count) const;
    int indexCount() const { return indexCount_; }
    int triangleCount() const { return indexCount_ / 3; }
    // Of the vertices last uploaded, in the mesh's own space.
    const Bounds& bounds() const { return bounds_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    uint64_t context_ = 0;
    uint64_t version_ = UINT64_MAX;
    int indexCount_ = 0;
    GLenum indexType_ = GL_UNSIGNED_SHORT;
    Bounds bounds_;
};

// Fills missing or short attribute arrays with defaults and drops triangles that point past the vertices,
// so half-built meshes draw what they can instead of reading past a buffer.
struct MeshArrays {
    static void Interleave(const Mesh& mesh, std::vector<float>& out);  // 12 floats per vertex
    static size_t ValidIndices(const Mesh& mesh, std::vector<uint32_t>& out);  // returns dropped triangles
};

}  // namespace ts
