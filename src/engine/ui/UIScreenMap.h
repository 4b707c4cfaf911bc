#pragma once
// From the UI model's screen pixels (origin bottom-left, y up) to ImGui's points (origin top-left, y down).
#include <imgui.h>

#include "engine/ui/Rect.h"

namespace ts {

struct UIPointRect {
    ImVec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool empty() const { return !(max.x > min.x) || !(max.y > min.y); }
    UIPointRect Offset(ImVec2 d) const { return {{min.x + d.x, min.y + d.y}, {max.x + d.x, max.y + d.y}}; }
};

struct UIScreenMap {
    float screenHeight = 0;  // pixels
    float pixelsPerPointX = 1, pixelsPerPointY = 1;

    UIPointRect ToPoints(const Rect& r) const {
        return {{r.xMin() / pixelsPerPointX, (screenHeight - r.yMax()) / pixelsPerPointY},
                {r.xMax() / pixelsPerPointX, (screenHeight - r.yMin()) / pixelsPerPointY}};
    }
    // A length in pixels as points (the UI's scales are uniform, so the vertical ratio serves both ways).
    float Points(float pixels) const { return pixels / pixelsPerPointY; }
};

}  // namespace ts
