#pragma once
// Keeps a hint box clear of what the player is looking at (the avatar, the goal the hint points at): each
// frame it picks, among a few places along the edges of the screen, one that covers none of them, and
// stays there while it stays clear so the box does not hop about as the avatar walks.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace ts {

class HintPlacer : public Behaviour {
public:
    // Under the counters, above the buttons, then either side of the middle (a landscape screen).
    enum class Slot { Top, Bottom, Left, Right, Count };

    // The screen rects (pixels, origin bottom left) to keep clear; unset or empty leaves the box at the top.
    std::function<std::vector<Rect>()> KeepClear;

    // Where the box goes on a canvas of that size (its units) with those rects (canvas units) to keep clear:
    // the current slot while it is clear, else the first clear one, else the one that covers the least.
    static Slot Choose(Vec2 canvas, const std::vector<Rect>& avoid, Slot current);
    // The box's rect in canvas units (origin bottom left) in that slot, always inside the canvas.
    static Rect Place(Vec2 canvas, Slot slot);
    Slot slot() const { return slot_; }

protected:
    void LateUpdate() override;

private:
    Slot slot_ = Slot::Top;
};

}  // namespace ts
