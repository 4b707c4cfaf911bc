#include "content/MountainLook.h"

#include <array>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cmath>
#include <cstdint>

namespace ts {

namespace {
// Greens and browns for the low hills, greys and blues higher up, reds and ash for the last ones.
constexpr std::array<MountainLook, 16> kLooks = {{
    {{0.55f, 0.85f, 0.45f}, {0.70f, 0.85f, 0.95f}},  // The Hill
    {{0.70f, 0.80f, 0.90f}, {0.75f, 0.85f, 0.95f}},  // Windy Mountain
    {{0.60f, 0.65f, 0.80f}, {0.60f, 0.65f, 0.80f}},  // Silent Mountain
    {{0.80f, 0.60f, 0.85f}, {0.55f, 0.50f, 0.70f}},  // Mount Stranger
    {{0.45f, 0.60f, 0.95f}, {0.55f, 0.70f, 0.95f}},  // Blue Mountain
    {{0.75f, 0.75f, 0.70f}, {0.70f, 0.72f, 0.75f}},  // Ben Nevis
    {{0.95f, 0.85f, 0.85f}, {0.90f, 0.85f, 0.90f}},  // Mount Fuji
    {{0.85f, 0.85f, 0.95f}, {0.80f, 0.85f, 0.95f}},  // Matterhorn
    {{0.60f, 0.80f, 0.75f}, {0.65f, 0.80f, 0.85f}},  // Mount Logan
    {{0.85f, 0.75f, 0.55f}, {0.80f, 0.75f, 0.65f}},  // Mount Gongga
    {{0.95f, 0.95f, 1.00f}, {0.85f, 0.90f, 1.00f}},  // Mount Everest
    {{0.55f, 0.55f, 0.50f}, {0.45f, 0.45f, 0.45f}},  // Lonely Mountain
    {{0.50f, 0.40f, 0.55f}, {0.30f, 0.25f, 0.35f}},  // Mount Dread
    {{0.80f, 0.45f, 0.40f}, {0.50f, 0.30f, 0.30f}},  // Mount Pain
    {{0.45f, 0.45f, 0.40f}, {0.25f, 0.22f, 0.20f}},  // Death Mountain
    {{0.95f, 0.40f, 0.20f}, {0.40f, 0.15f, 0.10f}},  // Mount Doom
}};
}  // namespace

const MountainLook& LookOfMountain(int index) {
    return kLooks[static_cast<size_t>(index < 0 ? 0 : (index > 15 ? 15 : index))];
}

std::shared_ptr<Material> TunnelMaterial(int index) {
    static std::array<std::shared_ptr<Material>, 16> cache;
    auto& m = cache[static_cast<size_t>(index < 0 ? 0 : (index > 15 ? 15 : index))];
    if (!m) {
        m = std::make_shared<Material>();
        m->name = "tunnel";
        m->color = LookOfMountain(index).RockTint();
        m->vertexColors = true;
        m->receiveShadows = true;
        m->castShadows = false;
    }
    return m;
}

namespace {
// A steady pseudo-random value in [0, 1) for a point, so the same wall always looks the same.
float Grain(Vec3 p) {
    auto q = [](float f) { return static_cast<uint32_t>(static_cast<int32_t>(std::floor(f * 0.25f))); };
    uint32_t h = q(p.x) * 73856093u ^ q(p.y) * 19349663u ^ q(p.z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65536.f;
}
}  // namespace

void PaintTunnelWall(Mesh& mesh) {
    if (mesh.vertices.empty()) return;
    Bounds b = mesh.CalculateBounds();
    float height = std::max(b.max.y - b.min.y, 1.f);
    const Color low = Color::FromRgb(0x6E665C), high = Color::FromRgb(0xA89C8D), snow = Color::FromRgb(0xF4F7FB);
    constexpr float kSnowLine = 0.72f;
    mesh.colors.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vec3 p = mesh.vertices[i];
        float h = (p.y - b.min.y) / height;
        float grain = Grain(p);
        // Strata: bands a few metres thick, lighter and darker in turn.
        float band = 0.5f + 0.5f * std::sin(p.y * 0.11f + grain * 1.5f);
        Color rock = Lerp(low, high, Clamp01(h * 0.8f + band * 0.2f));
        float shade = 0.88f + 0.18f * grain;
        rock = {rock.r * shade, rock.g * shade, rock.b * shade, 1.f};
        float snowy = Clamp01((h + 0.1f * (grain - 0.5f) - kSnowLine) * 12.f);
        mesh.colors[i] = Lerp(rock, snow, snowy);
    }
    mesh.MarkChanged();
}

}  // namespace ts
