/*
 * Works out rounded-rect geometry for the UI painters and builds pies as triangle fans written
 * straight into an ImGui draw list. Pie picks the angles to sample, asks BoundaryPoint where each
 * ray leaves the outline, and joins neighbouring points to the centre. FitRadius limits the radius
 * first, so the corner arcs never overlap.
 */
#include "engine/ui/UIShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ts {

namespace {
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
// Fine enough that a rounded corner or a round panel shows no facets at HUD sizes.
constexpr float kStep = kTwoPi / 144.f;
}  // namespace

float UIShapes::FitRadius(ImVec2 min, ImVec2 max, float radius) {
    float half = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    // Written as negated comparisons so that NaN also ends up as 0.
    if (!(radius > 0) || !(half > 0)) return 0;
    return std::min(radius, half);
}

float UIShapes::ImGuiRounding(ImVec2 min, ImVec2 max, float radius) {
    // A box 5 points high gives (5 - 1) / 2 - 1 = 1 and keeps its radius; one 4 points high gives
    // 0.5 and gets square corners.
    const float trimmed = (std::min(max.x - min.x, max.y - min.y) - 1.f) * 0.5f - 1.f;
    return radius >= 1.f && trimmed >= 1.f ? radius : 0.f;
}

ImVec2 UIShapes::BoundaryPoint(ImVec2 min, ImVec2 max, float radius, float angle) {
    float hw = (max.x - min.x) * 0.5f, hh = (max.y - min.y) * 0.5f;
    ImVec2 c{min.x + hw, min.y + hh};
    float dx = std::cos(angle), dy = std::sin(angle);
    // A ray almost parallel to a pair of sides never meets them; infinity leaves the choice to the
    // other pair.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : INFINITY;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : INFINITY;
    float t = std::min(tx, ty);
    float px = dx * t, py = dy * t;
    float r = FitRadius(min, max, radius);
    // In a corner the ray meets the corner's arc instead of the box.
    float ix = hw - r, iy = hh - r;
    // Only a hit beyond the straight part of both sides lies in a corner.
    if (r > 0 && std::fabs(px) > ix && std::fabs(py) > iy) {
        float cx = std::copysign(ix, dx), cy = std::copysign(iy, dy);
        // |t·d - corner|² = r², the far root.
        float b = dx * cx + dy * cy;
        float cc = cx * cx + cy * cy - r * r;
        // Rounding can push a grazing ray slightly below zero, which would make the root NaN.
        float disc = std::max(0.f, b * b - cc);
        t = b + std::sqrt(disc);
        px = dx * t;
        py = dy * t;
    }
    return {c.x + px, c.y + py};
}

void UIShapes::Pie(ImDrawList* list, ImVec2 min, ImVec2 max, float radius, float start, float sweep, ImU32 color,
                   const PieUv& uv) {
    if (!(std::fabs(sweep) > 1e-5f) || !(max.x > min.x) || !(max.y > min.y)) return;
    // More than one turn would lay triangles over each other and darken a translucent colour.
    sweep = std::clamp(sweep, -kTwoPi, kTwoPi);
    float r = FitRadius(min, max, radius);
    // Sample the sweep evenly, and add the box corners it passes so square edges stay straight.
    std::vector<float> angles;
    // One step per 2.5 degrees: a half turn takes about 72.
    int steps = std::max(1, int(std::ceil(std::fabs(sweep) / kStep)));
    angles.reserve(size_t(steps) + 6);
    for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * float(i) / float(steps));
    float hw = (max.x - min.x) * 0.5f, hh = (max.y - min.y) * 0.5f;
    float corner = std::atan2(hh, hw);
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    // Each corner's angle recurs every turn. Starting two turns back also finds the corners in
    // negative sweeps, and the strict comparisons avoid doubling the two ends.
    for (float base : {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner, -corner})
        for (float a = base - 2 * kTwoPi; a < hi; a += kTwoPi)
            if (a > lo && a < hi) angles.push_back(a);
    // The corners were appended last, and the fan needs its points in order round the outline. A
    // negative sweep becomes ascending here and covers the same area.
    std::sort(angles.begin(), angles.end());

    bool textured = uv.texture != nullptr;
    // Untextured triangles sample the font atlas's white pixel, which leaves the vertex colour
    // unchanged.
    ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    auto uvAt = [&](ImVec2 p) {
        if (!textured) return white;
        float fx = (p.x - min.x) / (max.x - min.x), fy = (p.y - min.y) / (max.y - min.y);
        return ImVec2{uv.min.x + (uv.max.x - uv.min.x) * fx, uv.min.y + (uv.max.y - uv.min.y) * fy};
    };
    if (textured) list->PushTextureID(uv.texture);
    int n = int(angles.size());
    // These counts must match the writes below exactly: n outline points and the centre make n + 1
    // vertices and n - 1 triangles, so 73 points reserve 216 indices and 74 vertices.
    list->PrimReserve((n - 1) * 3, n + 1);
    // Read before the first vertex is written, since each write advances it.
    auto centerIdx = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
    ImVec2 c{min.x + hw, min.y + hh};
    list->PrimWriteVtx(c, uvAt(c), color);
    for (int i = 0; i < n; ++i) {
        ImVec2 p = BoundaryPoint(min, max, r, angles[size_t(i)]);
        list->PrimWriteVtx(p, uvAt(p), color);
        if (i == 0) continue;
        list->PrimWriteIdx(centerIdx);
        // Outline point i sits at centre + 1 + i, so this index is the point before it and the
        // next one is the point itself.
        list->PrimWriteIdx(static_cast<ImDrawIdx>(centerIdx + i));
        list->PrimWriteIdx(static_cast<ImDrawIdx>(centerIdx + i + 1));
    }
    if (textured) list->PopTextureID();
}

}  // namespace ts
