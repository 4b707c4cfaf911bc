#pragma once
// Moving a focus between buttons with the keys or a pad: which one lies next in a direction, and which
// comes next in reading order. Works on the buttons' screen rects only, so it knows nothing of what they do.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace ts {

class UINavigator {
public:
    // The rect nearest `from` in the direction dir (screen pixels, y up; {1,0} is right), preferring ones
    // straight ahead over ones off to the side; -1 when nothing lies that way.
    static int Step(const std::vector<Rect>& rects, int from, Vec2 dir);
    // The next (or previous) rect in reading order: rows from the top, each from the left; wraps round.
    // From -1 it gives the first (or last).
    static int Next(const std::vector<Rect>& rects, int from, bool backwards);
};

}  // namespace ts
