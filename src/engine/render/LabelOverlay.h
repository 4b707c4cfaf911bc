#pragma once
// Draws projected 3D labels (name tags, signs) with ImGui behind every ImGui window, so the UI stays on
// top. Call between ImGuiLayer::BeginFrame and EndFrame.
#include <vector>

#include "engine/render/TextLabel3D.h"
#include "engine/ui/Rect.h"

struct ImFont;

namespace ts {

class LabelOverlay {
public:
    // screenHeight is the height the labels were projected with (pixels, origin bottom left).
    static void Draw(const std::vector<ScreenLabel>& labels, float screenHeight, ImFont* font = nullptr);
    // Where the label's text lands, in pixels (origin bottom left), drawn with that font at a framebuffer
    // scale of 1; empty when it is too small to draw.
    static Rect ScreenRect(const ScreenLabel& label, const ImFont& font);
};

}  // namespace ts
