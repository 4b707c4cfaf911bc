/*
 * Copies an engine mesh into flat vertex and index arrays and builds a Bullet collision shape over
 * them. The constructor scales and filters once; BuildShape only wraps the stored arrays, so they
 * must not change while a shape uses them. Each kept triangle adds three entries to indices_ and
 * one to source_, which is how SourceTriangle maps a kept triangle back to the mesh.
 */
#include "engine/physics/TriangleMeshData.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace ts {

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Repeated corners (a mesh padded with zero indices has plenty) and zero-area triangles give
// Bullet nothing to collide with but can upset its contact normals.
bool Degenerate(Vec3 a, Vec3 b, Vec3 c) { return Cross(b - a, c - a).SqrLength() < 1e-14f; }

}  // namespace

TriangleMeshData::TriangleMeshData(const Mesh& mesh, Vec3 scale, const std::string& name) {
    const size_t vcount = mesh.vertices.size();
    if (mesh.triangles.size() % 3 != 0)
        Log::Warn("MeshCollider '{}': {} indices is not a whole number of triangles; the tail is ignored", name,
                  mesh.triangles.size());
    if (mesh.indexFormat == Mesh::IndexFormat::UInt16 && vcount > 65536)
        Log::Warn("MeshCollider '{}': {} vertices with 16-bit indices; indices are used as stored", name, vcount);
    vertices_.reserve(vcount * 3);
    // Vertices that no kept triangle uses are copied too, so the mesh's indices stay valid without
    // remapping.
    for (const Vec3& v : mesh.vertices) {
        vertices_.push_back(v.x * scale.x);
        vertices_.push_back(v.y * scale.y);
        vertices_.push_back(v.z * scale.z);
    }
    size_t outOfRange = 0;
    const size_t tris = mesh.triangles.size() / 3;
    indices_.reserve(tris * 3);
    for (size_t t = 0; t < tris; ++t) {
        uint32_t i0 = mesh.triangles[t * 3], i1 = mesh.triangles[t * 3 + 1], i2 = mesh.triangles[t * 3 + 2];
        if (i0 >= vcount || i1 >= vcount || i2 >= vcount) {
            ++outOfRange;
            continue;
        }
        const Vec3 &a = mesh.vertices[i0], &b = mesh.vertices[i1], &c = mesh.vertices[i2];
        // Area is judged after scaling: a scale of (1, 0, 1) flattens an upright triangle, which
        // is then dropped.
        if (i0 == i1 || i1 == i2 || i0 == i2 || !Finite(a) || !Finite(b) || !Finite(c) ||
            Degenerate(Scale(a, scale), Scale(b, scale), Scale(c, scale))) {
            ++skipped_;
            continue;
        }
        indices_.push_back(static_cast<int>(i0));
        indices_.push_back(static_cast<int>(i1));
        indices_.push_back(static_cast<int>(i2));
        // If triangle 0 is dropped and 1 and 2 are kept, source_ holds 1, 2 and SourceTriangle(0)
        // returns 1.
        source_.push_back(static_cast<int>(t));
    }
    if (outOfRange)
        Log::Warn("MeshCollider '{}': {} triangles point past the {} vertices and are ignored", name, outOfRange, vcount);
    skipped_ += outOfRange;
    if (indices_.empty()) Log::Warn("MeshCollider '{}': the mesh has no usable triangles; no collision", name);
}

// Defined here because deleting array_ needs Bullet's complete type, which the header only
// declares.
TriangleMeshData::~TriangleMeshData() = default;

std::unique_ptr<btBvhTriangleMeshShape> TriangleMeshData::BuildShape() {
    if (indices_.empty()) return nullptr;
    // Bullet keeps pointers into both vectors, not copies, and the shape points at array_. Another
    // call replaces array_, so an earlier shape must be gone by then.
    array_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(triangleCount()), indices_.data(),
                                                          static_cast<int>(3 * sizeof(int)),
                                                          static_cast<int>(vertices_.size() / 3), vertices_.data(),
                                                          static_cast<int>(3 * sizeof(float)));
    return std::make_unique<btBvhTriangleMeshShape>(array_.get(), true, true);
}

int TriangleMeshData::SourceTriangle(int kept) const {
    return kept >= 0 && kept < static_cast<int>(source_.size()) ? source_[static_cast<size_t>(kept)] : -1;
}

}  // namespace ts
