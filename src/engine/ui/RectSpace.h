#pragma once
#include <algorithm>
#include <vector>

#include "engine/ui/Rect.h"

namespace ts {

// Where a UI element sits on the screen: its rect in its own units, and the mapping of those units to
// screen pixels (screen = origin + scale * local). Children lay themselves out inside `rect`.
struct RectSpace {
    Rect rect;
    Vec2 origin;
    Vec2 scale{1, 1};

    Vec2 ToScreen(Vec2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
    // A mirroring scale flips the corners; the result always has a non-negative size.
    Rect ScreenRect() const {
        Vec2 a = ToScreen(rect.min());
        Vec2 b = ToScreen({rect.xMax(), rect.yMax()});
        float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }
    // A rect on the screen (pixels) in this space's units, measured from the corner of its rect.
    Rect FromScreen(const Rect& r) const {
        float sx = scale.x != 0 ? scale.x : 1.f, sy = scale.y != 0 ? scale.y : 1.f;
        return {(r.x - origin.x) / sx - rect.x, (r.y - origin.y) / sy - rect.y, r.width / sx, r.height / sy};
    }
    std::vector<Rect> FromScreen(const std::vector<Rect>& rects) const {
        std::vector<Rect> out;
        for (const Rect& r : rects) out.push_back(FromScreen(r));
        return out;
    }
};

}  // namespace ts
