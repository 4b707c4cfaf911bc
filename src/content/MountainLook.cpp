#include "content/MountainLook.h"

#include <array>

#include "engine/render/Material.h"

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
        m->color = LookOfMountain(index).tint;
        m->vertexColors = true;
        m->receiveShadows = true;
        m->castShadows = false;
    }
    return m;
}

}  // namespace ts
