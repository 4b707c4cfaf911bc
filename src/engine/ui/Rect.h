#pragma once
#include "engine/core/Math.h"

namespace ts {

// An axis-aligned rectangle: x, y is the lower-left corner, y grows upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Lower edges inclusive, upper edges exclusive, so two rects that share an edge never both hold a point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Share some area; rects that only touch along an edge do not.
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    // Grown by `by` on every side.
    constexpr Rect Grown(float by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace ts
