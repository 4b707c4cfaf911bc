/*
 * Derives normals, bounds and index width from a mesh's vertex and triangle arrays. Recalculating
 * normals and clearing both bump the version; choosing the index format does not.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <limits>

namespace ts {

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3{});
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product is as long as twice the triangle's area, so adding it unnormalised
        // lets larger triangles weigh more at a shared vertex.
        Vec3 n = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (!Finite(n)) continue;  // a triangle too large for a float has no usable normal
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        n = n.Normalized();
        if (!Finite(n)) n = {};
    }
    MarkChanged();
}

Bounds Mesh::CalculateBounds() const {
    if (vertices.empty()) return {};
    Bounds b{vertices[0], vertices[0]};
    for (const Vec3& v : vertices) b.Encapsulate(v);
    return b;
}

void Mesh::ChooseIndexFormat() {
    // The limit counts vertices, not the highest index: 65536 vertices use indices 0 to 65535 and
    // still fit 16 bits, while 65537 need UInt32.
    indexFormat = vertices.size() <= std::numeric_limits<uint16_t>::max() + 1u ? IndexFormat::UInt16
                                                                               : IndexFormat::UInt32;
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    uvs.clear();
    triangles.clear();
    boneIndices.clear();
    skinWeights.clear();
    MarkChanged();
}

}  // namespace ts
