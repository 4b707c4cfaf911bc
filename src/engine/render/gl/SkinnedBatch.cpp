/*
 * Packs many skinned meshes into shared buffers and draws the chosen ones with one call per pass.
 * Sync first compares the renderers with the stored members and either rebuilds everything or
 * refreshes changed vertex ranges; it then uploads this frame's bone matrices, picks a detail
 * level per renderer, and uploads the resulting indices. Draw only reads what the last Sync left
 * behind. Renderer i, member i and pick i belong together, which is why a changed order also
 * causes a rebuild.
 */
#include "engine/render/gl/SkinnedBatch.h"

#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlAttrib.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlMesh.h"

namespace ts {

namespace {
constexpr size_t kGeometryFloats = 16;  // position, normal, uv, four bone slots, four weights
// BoneMatrix in the surface vertex shader hard-codes the same 256, so both have to change
// together.
constexpr int kSlotsPerRow = 256;      // three RGBA32F texels (a 3×4 matrix) per slot
// Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1 stays 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.f + 0.5f); }
}  // namespace

SkinnedBatch::SkinnedBatch() {
    context_ = GlContext::live();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &geometry_);
    glGenBuffers(1, &colors_);
    glGenBuffers(1, &ebo_);
    glGenTextures(1, &bones_);
    GlContext::SelectUploadUnit();
    glBindTexture(GL_TEXTURE_2D, bones_);
    // The texture has a single level, and GL's default minifying filter expects mipmaps, without
    // which it would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindVertexArray(vao_);
    constexpr GLsizei stride = kGeometryFloats * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, geometry_);
    // Locations follow the SKINNED inputs of the surface shader. Offsets count the floats in the
    // order AppendVertex writes them, so the two must change together.
    VertexAttrib(0, 3, stride, 0);
    VertexAttrib(1, 3, stride, 3 * sizeof(float));
    VertexAttrib(3, 2, stride, 6 * sizeof(float));
    VertexAttrib(4, 4, stride, 8 * sizeof(float));
    VertexAttrib(5, 4, stride, 12 * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, colors_);
    VertexAttrib(2, 4, 4, 0, GL_UNSIGNED_BYTE, true);
    // The element buffer binding is stored in the vertex array, so UploadPicks and Draw reach it
    // by binding vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBindVertexArray(0);
}

SkinnedBatch::~SkinnedBatch() {
    if (!GlContext::IsLive(context_)) return;
    glDeleteVertexArrays(1, &vao_);
    GLuint buffers[] = {geometry_, colors_, ebo_};
    glDeleteBuffers(3, buffers);
    glDeleteTextures(1, &bones_);
}

// Sizes are compared as well as pointers, because each member's range in the buffers is fixed
// until the next Rebuild. Each renderer needs a sharedMesh, since its sizes are read through the
// pointer.
bool SkinnedBatch::SameMembers(const std::vector<SkinnedMeshRenderer*>& rs) const {
    if (rs.size() != members_.size()) return false;
    for (size_t i = 0; i < rs.size(); ++i) {
        const Member& m = members_[i];
        const Mesh* mesh = rs[i]->sharedMesh.get();
        const Mesh* lod = rs[i]->lod ? rs[i]->lod->mesh.get() : nullptr;
        if (m.renderer != rs[i] || m.mesh != mesh || m.vertexCount != mesh->vertices.size() ||
            m.triangleCount != mesh->TriangleCount() || m.boneSlots != rs[i]->boneCount() + 1 || m.lod != lod ||
            m.lodVertexCount != (lod ? lod->vertices.size() : 0))
            return false;
    }
    return true;
}

namespace {
void AppendVertex(const SkinnedMeshRenderer& r, const Mesh& mesh, size_t i, size_t firstSlot, Color c,
                  std::vector<float>& geo, std::vector<uint8_t>& col) {
    std::array<size_t, 4> slots;
    std::array<float, 4> w;
    Vec3 p = mesh.vertices[i];
    // Meshes with too few normals or uvs get an upward normal and a zero uv, so each vertex still
    // fills its 16 floats.
    Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
    Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
    r.SlotsOfVertex(mesh, i, slots, w);
    // Turns a mesh's own slot into one for the whole batch: slot 3 of a member starting at 62
    // becomes 65. It travels as a float and the shader rounds it back.
    auto slot = [&](size_t k) { return static_cast<float>(firstSlot + slots[k]); };
    geo.insert(geo.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, slot(0), slot(1), slot(2), slot(3), w[0], w[1],
                           w[2], w[3]});
    col.insert(col.end(), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
}

Color ColourOf(const Mesh& mesh, size_t i) { return i < mesh.colors.size() ? mesh.colors[i] : Color{1, 1, 1, 1}; }
}  // namespace

void SkinnedBatch::AppendVertices(const Member& m, std::vector<float>& geo, std::vector<uint8_t>& col) const {
    for (size_t i = 0; i < m.vertexCount; ++i)
        AppendVertex(*m.renderer, *m.mesh, i, m.firstSlot, ColourOf(*m.mesh, i), geo, col);
}

void SkinnedBatch::AppendLodVertices(const Member& m, std::vector<float>& geo, std::vector<uint8_t>& col) const {
    if (!m.lod) return;
    // colourSource names, for each coarse vertex, the detailed vertex to take the colour from. A
    // missing or out-of-range entry falls back to the coarse mesh's own colour.
    const std::vector<uint32_t>& source = m.renderer->lod->colourSource;
    for (size_t i = 0; i < m.lodVertexCount; ++i) {
        // The detailed mesh's paint, so blood and the member's colour show at a distance too.
        Color c = i < source.size() && source[i] < m.vertexCount ? ColourOf(*m.mesh, source[i]) : ColourOf(*m.lod, i);
        AppendVertex(*m.renderer, *m.lod, i, m.firstSlot, c, geo, col);
    }
}

SkinnedBatch::Range SkinnedBatch::AppendIndices(const Mesh& mesh, size_t firstVertex) {
    std::vector<uint32_t> local;
    MeshArrays::ValidIndices(mesh, local);
    Range r{indices_.size(), local.size()};
    // The draw call has no base vertex, so the offset is added here: index 5 of a mesh starting at
    // vertex 1000 becomes 1005.
    for (uint32_t i : local) indices_.push_back(static_cast<uint32_t>(i + firstVertex));
    return r;
}

void SkinnedBatch::Rebuild(const std::vector<SkinnedMeshRenderer*>& rs) {
    ++rebuilds_;
    members_.clear();
    indices_.clear();
    // Index ranges are about to move, so equal picks no longer mean the uploaded index list still
    // fits.
    picksUploaded_ = false;
    std::vector<float> geo;
    std::vector<uint8_t> col;
    size_t vertex = 0, slot = 0;
    for (SkinnedMeshRenderer* r : rs) {
        Member m;
        m.renderer = r;
        m.mesh = r->sharedMesh.get();
        m.lod = r->lod && r->lod->mesh && !r->lod->mesh->vertices.empty() ? r->lod->mesh.get() : nullptr;
        m.vertexCount = m.mesh->vertices.size();
        m.triangleCount = m.mesh->TriangleCount();
        m.lodVertexCount = m.lod ? m.lod->vertices.size() : 0;
        m.boneSlots = r->boneCount() + 1;
        // Detailed vertices come first and coarse ones directly after, in the order they are
        // appended below. With 1000 and 200 vertices, the next member starts at 1200.
        m.firstVertex = vertex;
        m.firstLodVertex = vertex + m.vertexCount;
        m.firstSlot = slot;
        m.version = m.mesh->version();
        AppendVertices(m, geo, col);
        AppendLodVertices(m, geo, col);
        m.full = AppendIndices(*m.mesh, m.firstVertex);
        if (m.lod) m.coarse = AppendIndices(*m.lod, m.firstLodVertex);
        vertex += m.vertexCount + m.lodVertexCount;
        slot += m.boneSlots;
        members_.push_back(m);
    }
    totalSlots_ = slot;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, geometry_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geo.size() * sizeof(float)), geo.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, colors_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(col.size()), col.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
}

// Rewrites a member's vertices in place, which works only while its counts match those of the last
// Rebuild. The coarse vertices go along because their colours come from the detailed mesh.
void SkinnedBatch::UploadRange(const Member& m) {
    ++partialUploads_;
    std::vector<float> geo;
    std::vector<uint8_t> col;
    size_t count = m.vertexCount + m.lodVertexCount;
    geo.reserve(count * kGeometryFloats);
    col.reserve(count * 4);
    AppendVertices(m, geo, col);
    AppendLodVertices(m, geo, col);
    glBindBuffer(GL_ARRAY_BUFFER, geometry_);
    // Offsets are in bytes: a member starting at vertex 1200 begins at 1200 * 16 * 4 = 76800 here
    // and at 4800 in the colours.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(m.firstVertex * kGeometryFloats * sizeof(float)),
                    static_cast<GLsizeiptr>(geo.size() * sizeof(float)), geo.data());
    glBindBuffer(GL_ARRAY_BUFFER, colors_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(m.firstVertex * 4), static_cast<GLsizeiptr>(col.size()),
                    col.data());
}

void SkinnedBatch::UploadBones(const std::vector<SkinnedMeshRenderer*>& rs, const CullView& view,
                               const CullView* shadows) {
    // Rounds up, so 300 slots take two rows; an empty batch still gets one, keeping the texture
    // size valid.
    int rows = static_cast<int>((totalSlots_ + kSlotsPerRow - 1) / kSlotsPerRow);
    if (rows < 1) rows = 1;
    boneData_.assign(static_cast<size_t>(rows) * kSlotsPerRow * 12, 0.f);
    // The second half belongs to the shadow pass. Without a shadow view it stays Hidden, so that
    // pass gets no indices.
    picks_.assign(rs.size() * 2, CullView::Detail::Hidden);
    for (size_t i = 0; i < rs.size(); ++i) {
        rs[i]->ComputeSkinMatrices(scratch_);
        // Stops at the member's own slots, so extra matrices cannot spill into the next member's.
        for (size_t b = 0; b < scratch_.size() && b < members_[i].boneSlots; ++b) {
            // Slot 300 starts at float 3600, which is 528 floats into row 1, or texel 132, just
            // where the shader looks.
            float* dst = &boneData_[(members_[i].firstSlot + b) * 12];
            for (int row = 0; row < 3; ++row)
                for (int c = 0; c < 4; ++c) dst[row * 4 + c] = scratch_[b].at(row, c);
        }
        // The box comes from this frame's matrices, so culling follows the current pose.
        Bounds box = rs[i]->WorldBounds(scratch_);
        picks_[i] = view.Pick(*rs[i], box);
        if (shadows) picks_[rs.size() + i] = shadows->Pick(*rs[i], box);
    }
    GlContext::SelectUploadUnit();
    glBindTexture(GL_TEXTURE_2D, bones_);
    // Storage is allocated again only when the row count changes; otherwise the existing texture
    // is overwritten.
    if (rows != boneRows_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kSlotsPerRow * 3, rows, 0, GL_RGBA, GL_FLOAT, boneData_.data());
        boneRows_ = rows;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSlotsPerRow * 3, rows, GL_RGBA, GL_FLOAT, boneData_.data());
    }
}

void SkinnedBatch::Pick(const Member& m, CullView::Detail detail, std::vector<uint32_t>& out) {
    if (detail == CullView::Detail::Hidden) return;
    // A Coarse pick on a member without a coarse mesh draws the full one, and UploadPicks does not
    // count it as coarse.
    const Range& r = detail == CullView::Detail::Coarse && m.lod ? m.coarse : m.full;
    out.insert(out.end(), indices_.begin() + static_cast<std::ptrdiff_t>(r.first),
               indices_.begin() + static_cast<std::ptrdiff_t>(r.first + r.count));
}

void SkinnedBatch::UploadPicks() {
    size_t n = members_.size();
    // Counted before the early return, so the figures are right even on frames that upload
    // nothing.
    drawn_ = coarse_ = 0;
    for (size_t i = 0; i < n; ++i) {
        drawn_ += picks_[i] != CullView::Detail::Hidden;
        coarse_ += picks_[i] == CullView::Detail::Coarse && members_[i].lod;
    }
    // Most frames pick what the last one did (a crew standing, a camera at rest): nothing to send.
    if (picksUploaded_ && picks_ == lastPicks_) return;
    frame_.clear();
    for (size_t i = 0; i < n; ++i) Pick(members_[i], picks_[i], frame_);
    mainIndices_ = static_cast<int>(frame_.size());
    for (size_t i = 0; i < n; ++i) Pick(members_[i], picks_[n + i], frame_);
    shadowIndices_ = static_cast<int>(frame_.size()) - mainIndices_;
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame_.size() * 4), frame_.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
    lastPicks_ = picks_;
    picksUploaded_ = true;
}

void SkinnedBatch::Sync(const std::vector<SkinnedMeshRenderer*>& rs, const CullView& view, const CullView* shadows) {
    // Membership is checked first because UploadRange relies on unchanged sizes and on live,
    // matching mesh pointers.
    if (!SameMembers(rs)) {
        Rebuild(rs);
    } else {
        for (Member& m : members_)
            if (m.mesh->version() != m.version) {
                m.version = m.mesh->version();
                UploadRange(m);
            }
    }
    // This fills picks_, which UploadPicks then reads, so the order matters.
    UploadBones(rs, view, shadows);
    UploadPicks();
}

void SkinnedBatch::Draw(int unit, bool shadowPass) const {
    int count = shadowPass ? shadowIndices_ : mainIndices_;
    if (count == 0) return;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, bones_);
    glBindVertexArray(vao_);
    // Shadow indices follow the camera's in one buffer: after 900 camera indices they start at
    // byte 3600.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   BufferOffset(shadowPass ? static_cast<size_t>(mainIndices_) * sizeof(uint32_t) : 0));
    glBindVertexArray(0);
}

}  // namespace ts
