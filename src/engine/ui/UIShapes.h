#pragma once
// The shapes UI panels are made of, in ImGui's coordinates (points, y down).
#include <imgui.h>

namespace ts {

struct PieUv {
    ImTextureID texture = nullptr;  // null fills with the flat colour
    ImVec2 min{0, 0}, max{1, 1};     // the texture coordinates of the panel's corners
};

class UIShapes {
public:
    // The radius a panel can really have: at most half its shorter side, never negative.
    static float FitRadius(ImVec2 min, ImVec2 max, float radius);
    // The corner radius to hand ImGui's AddRect/AddRectFilled for this box: 0 when ImGui would trim it to a
    // sliver (its own 1-point trim and anti-alias inset), since such a radius divides by zero inside ImGui
    // 1.86. Boxes a few points high, as a tiny picture of the HUD has, keep square corners.
    static float ImGuiRounding(ImVec2 min, ImVec2 max, float radius);
    // Where a ray from the centre at `angle` (radians, 0 right, growing clockwise on screen) leaves the
    // rounded rect.
    static ImVec2 BoundaryPoint(ImVec2 min, ImVec2 max, float radius, float angle);
    // The part of the rounded rect swept from `start` through `sweep` radians (negative sweeps turn
    // counter-clockwise), as a fan from the centre; the edges follow the panel's own outline, so a round
    // panel gives a pie and a square one a square pie.
    static void Pie(ImDrawList* list, ImVec2 min, ImVec2 max, float radius, float start, float sweep, ImU32 color,
                    const PieUv& uv = {});
};

}  // namespace ts
