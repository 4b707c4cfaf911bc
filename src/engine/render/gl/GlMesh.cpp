/*
 * Turns a CPU mesh into GL buffers and draws many copies of it with one call. The constructor
 * records the fixed vertex layout in the vertex array, Sync fills the vertex and index buffers
 * through MeshArrays, and DrawInstanced sets the per-instance pointers just before drawing. Sync
 * has to run before DrawInstanced, since until then indexCount_ is 0 and nothing is drawn.
 */
#include "engine/render/gl/GlMesh.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/GlAttrib.h"
#include "engine/render/gl/GlContext.h"

namespace ts {

namespace {
// 48 bytes per vertex; must agree with the order in Interleave and the attribute offsets in the
// constructor.
constexpr GLsizei kStride = 12 * sizeof(float);
}  // namespace

void MeshArrays::Interleave(const Mesh& m, std::vector<float>& out) {
    size_t n = m.vertices.size();
    out.resize(n * 12);
    for (size_t i = 0; i < n; ++i) {
        float* v = &out[i * 12];
        Vec3 p = m.vertices[i];
        Vec3 nr = i < m.normals.size() ? m.normals[i] : Vec3{0, 1, 0};
        Color c = i < m.colors.size() ? m.colors[i] : Color{1, 1, 1, 1};
        Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
        v[0] = p.x; v[1] = p.y; v[2] = p.z;
        v[3] = nr.x; v[4] = nr.y; v[5] = nr.z;
        v[6] = c.r; v[7] = c.g; v[8] = c.b; v[9] = c.a;
        v[10] = uv.x; v[11] = uv.y;
    }
}

size_t MeshArrays::ValidIndices(const Mesh& m, std::vector<uint32_t>& out) {
    out.clear();
    out.reserve(m.triangles.size());
    size_t n = m.vertices.size(), dropped = 0;
    // One or two leftover indices at the end are ignored and not counted as dropped.
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        // With 4 vertices, triangle 0 1 2 stays and 2 3 4 is dropped, since the last valid index
        // is 3.
        if (a >= n || b >= n || c >= n) { ++dropped; continue; }
        out.insert(out.end(), {a, b, c});
    }
    return dropped;
}

GlMesh::GlMesh() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    context_ = GlContext::live();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    VertexAttrib(0, 3, kStride, 0);
    VertexAttrib(1, 3, kStride, 3 * sizeof(float));
    VertexAttrib(2, 4, kStride, 6 * sizeof(float));
    VertexAttrib(3, 2, kStride, 10 * sizeof(float));
    // Attributes 4 to 7 take the model matrix's columns and 8 to 10 the normal matrix's; divisor 1
    // advances them per instance instead of per vertex. Their pointers are left to DrawInstanced,
    // which knows the offset.
    for (GLuint a = 4; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // The vertex array remembers its element buffer, so Sync and DrawInstanced reach ebo_ by
    // binding vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    if (!GlContext::IsLive(context_)) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
}

void GlMesh::Sync(const Mesh& mesh) {
    if (mesh.version() == version_) return;
    version_ = mesh.version();
    bounds_ = mesh.CalculateBounds();
    std::vector<float> verts;
    MeshArrays::Interleave(mesh, verts);
    std::vector<uint32_t> idx;
    if (size_t dropped = MeshArrays::ValidIndices(mesh, idx))
        Log::Warn("mesh has {} triangles that refer to missing vertices; they are not drawn", dropped);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
    // 65536 vertices give a highest index of 65535, the largest a uint16_t holds, and ValidIndices
    // has removed anything beyond the vertices, so the narrowing loses nothing.
    bool small = mesh.vertices.size() <= 65536;
    indexType_ = small ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    if (small) {
        std::vector<uint16_t> s(idx.begin(), idx.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.size() * 2), s.data(), GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    }
    indexCount_ = static_cast<int>(idx.size());
    glBindVertexArray(0);
}

void GlMesh::DrawInstanced(GLuint instanceBuffer, size_t byteOffset, int count) const {
    if (indexCount_ == 0 || count <= 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr GLsizei stride = sizeof(InstanceData);
    // An InstanceData is 25 floats, 100 bytes: a group starting at instance 3 passes byteOffset
    // 300, and its normal columns begin at 364.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(byteOffset + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              BufferOffset(byteOffset + offsetof(InstanceData, normal) + c * 3 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, indexType_, nullptr, count);
    glBindVertexArray(0);
}

}  // namespace ts
