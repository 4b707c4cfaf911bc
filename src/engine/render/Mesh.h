#pragma once
// Plain mesh data: positions, normals, colours, uvs and triangle indices (16- or 32-bit).
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace ts {

struct Bounds {
    Vec3 min{}, max{};
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // Grows to take p (or all of b) in.
    void Encapsulate(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
};

// Up to four bones moving one vertex, with weights that sum to one.
struct SkinWeights {
    std::array<uint8_t, 4> bones{};
    std::array<float, 4> weights{1, 0, 0, 0};
};

class Mesh {
public:
    enum class IndexFormat { UInt16, UInt32 };

    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> triangles;  // three indices per triangle
    // Which bone each vertex follows, for rigid-skinned meshes; empty otherwise.
    std::vector<uint8_t> boneIndices;
    // Blended skinning (up to four bones a vertex); when present it is used instead of boneIndices.
    std::vector<SkinWeights> skinWeights;
    IndexFormat indexFormat = IndexFormat::UInt16;

    // Bumped whenever the data changes, so a renderer or collider knows to rebuild.
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    size_t TriangleCount() const { return triangles.size() / 3; }
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    Bounds CalculateBounds() const;
    // UInt16 when every index fits, UInt32 otherwise.
    void ChooseIndexFormat();
    void Clear();

private:
    uint64_t version_ = 0;
};

}  // namespace ts
