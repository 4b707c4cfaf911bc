#pragma once
// Draws a label's coloured runs into its rect: lines broken and wrapped, aligned, at the label's font size
// scaled by its canvas.
#include <imgui.h>

#include "engine/ui/UIScreenMap.h"

namespace ts {

struct UIDrawItem;

struct UICaret {
    ImVec2 top;        // where a caret after the last character starts
    float height = 0;  // one line
};

class UILabelPainter {
public:
    // Nothing is drawn for a font size under one point; the caret is still placed.
    static UICaret Draw(ImDrawList* list, const ImFont& font, const UIDrawItem& item, const UIPointRect& rect,
                        const UIScreenMap& map);
    // Labels are clamped to this size so an absurd scale cannot blow up the vertex buffer.
    static constexpr float kMaxPoints = 2048.f;
};

}  // namespace ts
