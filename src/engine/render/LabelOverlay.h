#pragma once
// Draws projected 3D labels (name tags, signs) with ImGui behind every ImGui window, so the UI stays on
// top. Call between ImGuiLayer::BeginFrame and EndFrame.
#include <vector>

#include "engine/render/TextLabel3D.h"

struct ImFont;

namespace ts {

class LabelOverlay {
public:
    // screenHeight is the height the labels were projected with (pixels, origin bottom left).
    static void Draw(const std::vector<ScreenLabel>& labels, float screenHeight, ImFont* font = nullptr);
};

}  // namespace ts
