/*
 * Builds box, sphere and plane meshes by filling parallel vertex, normal, colour and uv arrays and
 * indexing them into triangles. AppendBox adds to whatever the mesh already holds, so boxes
 * following different bones can share one mesh, and it leaves choosing the index format to its
 * caller. The functions that return a new mesh choose it once the geometry is complete.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace ts {

void Primitives::AppendBox(Mesh& m, Vec3 c, Vec3 s, Color color, uint8_t bone) {
    Vec3 h = s * 0.5f;
    struct Face {
        Vec3 n, u, v;
    };
    static constexpr Face kFaces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    // In each row u × v equals n, so the corners in kCorners order run counter-clockwise seen from
    // outside. An edited row must keep that relation or its face turns inward.
    for (const Face& f : kFaces) {
        // Each face has four vertices of its own, which keeps its normal flat; a second box in the
        // same mesh therefore starts at base 24.
        auto base = static_cast<uint32_t>(m.vertices.size());
        static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto& k : kCorners) {
            Vec3 p = f.n + f.u * k[0] + f.v * k[1];
            m.vertices.push_back(c + Vec3{p.x * h.x, p.y * h.y, p.z * h.z});
            m.normals.push_back(f.n);
            m.colors.push_back(color);
            m.uvs.push_back({(k[0] + 1) * 0.5f, (k[1] + 1) * 0.5f});
            m.boneIndices.push_back(bone);
        }
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.MarkChanged();
}

std::shared_ptr<Mesh> Primitives::Cube(Vec3 size, Color color) {
    auto m = std::make_shared<Mesh>();
    AppendBox(*m, {}, size, color);
    m->boneIndices.clear();
    m->ChooseIndexFormat();
    return m;
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int rings, int segments, Color color) {
    auto m = std::make_shared<Mesh>();
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    for (int r = 0; r <= rings; ++r) {
        float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
        // The column at s == segments repeats the positions of column 0 with u = 1, so the texture
        // does not run backwards across the seam. With 2 rings and 3 segments that makes 3 × 4 =
        // 12 vertices.
        for (int s = 0; s <= segments; ++s) {
            float around = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 n{std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)};
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->colors.push_back(color);
            m->uvs.push_back({static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            m->triangles.insert(m->triangles.end(),
                                {at(r, s), at(r + 1, s), at(r, s + 1), at(r, s + 1), at(r + 1, s), at(r + 1, s + 1)});
    m->ChooseIndexFormat();
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Primitives::Plane(float size, Color color) {
    auto m = std::make_shared<Mesh>();
    float h = size * 0.5f;
    m->vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    m->normals.assign(4, Vec3::Up());
    m->colors.assign(4, color);
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->triangles = {0, 2, 1, 0, 3, 2};
    m->ChooseIndexFormat();
    m->MarkChanged();
    return m;
}

}  // namespace ts
