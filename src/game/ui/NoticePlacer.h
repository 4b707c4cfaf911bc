#pragma once
// Keeps a notice clear of what a screen under it must go on showing (the replay's title and buttons while a
// clip is saved): in its usual place unless that covers one of them, else beside them on the side of the
// screen with more room (narrower and taller so its wrapped words still fit) or, with no room there, in the
// tallest band above or below them; back in its usual place once they are gone.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace ts {

class NoticePlacer : public Behaviour {
public:
    // The screen rects (pixels, origin bottom left) to keep clear; unset or none leaves the usual place.
    std::function<std::vector<Rect>()> KeepClear;
    // The usual place: the box's centre from the middle of the screen and its size, canvas units.
    Vec2 UsualOffset, UsualSize;

    // The box's rect in canvas units (origin bottom left) on a canvas of that size with those rects (canvas
    // units) to keep clear; always inside the canvas.
    static Rect Place(Vec2 canvas, const std::vector<Rect>& avoid, Vec2 usualOffset, Vec2 usualSize);

protected:
    void LateUpdate() override;
};

}  // namespace ts
