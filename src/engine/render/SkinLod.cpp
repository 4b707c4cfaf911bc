/*
 * Pairs each vertex of a coarse mesh with a vertex of the detailed mesh to take its colour from.
 * Make runs Nearest once per coarse vertex, and Nearest scans the whole detailed mesh, so the cost
 * is the product of the two vertex counts.
 */
#include "engine/render/SkinLod.h"

#include <cmath>
#include <limits>

namespace ts {

namespace {
// Blended weights take precedence over the single bone index, and equal weights go to the earlier
// entry. A vertex with neither gives -1, which matches other unbound vertices.
int MainBone(const Mesh& m, size_t v) {
    if (v < m.skinWeights.size()) {
        const SkinWeights& w = m.skinWeights[v];
        size_t best = 0;
        for (size_t k = 1; k < 4; ++k)
            if (w.weights[k] > w.weights[best]) best = k;
        return w.bones[best];
    }
    return v < m.boneIndices.size() ? m.boneIndices[v] : -1;
}

Color ColourOf(const Mesh& m, size_t v) { return v < m.colors.size() ? m.colors[v] : Color{1, 1, 1, 1}; }

bool SameColour(Color a, Color b) {
    constexpr float kClose = 0.02f;
    return std::fabs(a.r - b.r) < kClose && std::fabs(a.g - b.g) < kClose && std::fabs(a.b - b.b) < kClose;
}

// Best first: same bone and colour, then same bone, then same colour; the nearest within the best tier.
uint32_t Nearest(const Mesh& detailed, Vec3 p, int bone, Color colour) {
    uint32_t best = 0;
    int bestTier = 4;
    float bestD = std::numeric_limits<float>::max();
    for (size_t v = 0; v < detailed.vertices.size(); ++v) {
        // Tiers: 0 bone and colour match, 1 bone only, 2 colour only, 3 neither. As bestTier
        // starts at 4, the first vertex is accepted whatever its tier.
        int tier = (MainBone(detailed, v) == bone ? 0 : 2) + (SameColour(ColourOf(detailed, v), colour) ? 0 : 1);
        if (tier > bestTier) continue;
        float d = (detailed.vertices[v] - p).SqrLength();
        if (tier < bestTier || d < bestD) {
            best = static_cast<uint32_t>(v);
            bestTier = tier;
            bestD = d;
        }
    }
    return best;
}
}  // namespace

std::shared_ptr<SkinLod> SkinLod::Make(std::shared_ptr<const Mesh> coarse, const Mesh& detailed, float distance) {
    if (!coarse || coarse->vertices.empty() || detailed.vertices.empty()) return nullptr;
    auto lod = std::make_shared<SkinLod>();
    lod->distance = distance;
    lod->colourSource.reserve(coarse->vertices.size());
    for (size_t v = 0; v < coarse->vertices.size(); ++v)
        lod->colourSource.push_back(Nearest(detailed, coarse->vertices[v], MainBone(*coarse, v), ColourOf(*coarse, v)));
    // Moved only after the loop, which still reads through coarse.
    lod->mesh = std::move(coarse);
    return lod;
}

}  // namespace ts
