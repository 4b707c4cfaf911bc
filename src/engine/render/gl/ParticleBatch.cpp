/*
 * Draws particles as camera-facing quads from one vertex buffer. Build rewrites the vertices from
 * the living systems and grows the index buffer when needed, and Draw then issues all quads in a
 * single call. Build must come first, because Draw relies on the quads_ it leaves.
 */
#include "engine/render/gl/ParticleBatch.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlAttrib.h"
#include "engine/render/gl/GlContext.h"

namespace ts {

namespace {
constexpr size_t kFloats = 9;  // position, colour, corner
}  // namespace

ParticleBatch::ParticleBatch() {
    context_ = GlContext::live();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = kFloats * sizeof(float);
    VertexAttrib(0, 3, stride, 0);
    VertexAttrib(1, 4, stride, 3 * sizeof(float));
    VertexAttrib(2, 2, stride, 7 * sizeof(float));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBindVertexArray(0);
}

ParticleBatch::~ParticleBatch() {
    if (!GlContext::IsLive(context_)) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
}

// The index pattern does not depend on the particles, so it is rebuilt only to grow. It starts at
// 256 quads and doubles: 600 quads give 1024. Quad 2 owns vertices 8 to 11 and gets the triangles
// 8 9 10 and 8 10 11.
void ParticleBatch::EnsureIndices(size_t quads) {
    if (quads <= indexQuads_) return;
    size_t n = indexQuads_ ? indexQuads_ : 256;
    while (n < quads) n *= 2;
    std::vector<uint32_t> idx;
    idx.reserve(n * 6);
    for (uint32_t q = 0; q < n; ++q) {
        uint32_t b = q * 4;
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // The element buffer binding lives in the vertex array, so binding vao_ makes ebo_ the
    // destination of the upload.
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexQuads_ = n;
}

int ParticleBatch::Build(const std::vector<ParticleSystem*>& systems, Vec3 right, Vec3 up) {
    verts_.clear();
    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleSystem* s : systems)
        for (const Particle& p : s->particles()) {
            Color c = s->ColorAt(p);
            float half = s->SizeAt(p) * 0.5f;
            for (auto& k : kCorners) {
                // Corners run from -1 to 1, so half the size gives the full width: with size 2,
                // corner (-1, 1) lands at position - right + up.
                Vec3 v = p.position + right * (k[0] * half) + up * (k[1] * half);
                verts_.insert(verts_.end(), {v.x, v.y, v.z, c.r, c.g, c.b, c.a, k[0], k[1]});
            }
        }
    quads_ = static_cast<int>(verts_.size() / (kFloats * 4));
    // The old buffer contents stay in place; a quads_ of 0 makes Draw skip them.
    if (quads_ == 0) return 0;
    EnsureIndices(static_cast<size_t>(quads_));
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(float)), verts_.data(), GL_STREAM_DRAW);
    return quads_;
}

void ParticleBatch::Draw() const {
    if (quads_ == 0) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, quads_ * 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace ts
