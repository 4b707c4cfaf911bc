#pragma once
// Draws the retained UI of a scene with Dear ImGui's draw lists, every frame, in UISystem's draw order.
// It only draws: no ImGui windows or widgets are made, so ImGui never takes the pointer from the game,
// and hit-testing stays with UISystem on the very rects drawn here.
#include <imgui.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIScreenMap.h"

namespace ts {

class Scene;
struct UIDrawItem;

class UIRenderer {
public:
    // How far a pressed button and what it holds sink, in canvas units.
    static constexpr float kPressedDrop = 3.f;
    // The caret blinks: shown for the first half of each period, seconds.
    static constexpr double kCaretPeriod = 1.0;
    // The focus ring keys and pads move: a bright band edged in dark.
    static constexpr Color kFocusRingLight{1.f, 0.92f, 0.25f, 1.f};
    static constexpr Color kFocusRingDark{0.02f, 0.02f, 0.05f, 0.9f};

    // Into ImGui's background draw list of the frame being built (after the name tags, so the UI covers
    // them), for a screen of the current Platform size. Call between ImGui::NewFrame and ImGui::Render.
    static void Draw(Scene& scene, ImFont* font);
    // Into any draw list with an explicit mapping to points.
    static void Draw(Scene& scene, ImDrawList* list, ImFont* font, const UIScreenMap& map);
    static void DrawItems(Scene& scene, const std::vector<UIDrawItem>& items, ImDrawList* list, ImFont* font,
                          const UIScreenMap& map);
    // Round the chosen button, over everything else.
    static void DrawFocusRing(ImDrawList* list, const UIScreenMap& map, const Rect& screenRect);
};

}  // namespace ts
