#pragma once
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace ts {

class GameObject;
class RectTransform;

// The town walker's on-screen stick: a base where the finger went down and a knob that follows the finger
// but never leaves the base by more than kReach pixels. Positions are screen pixels, y up.
class VirtualJoystick {
public:
    static constexpr float kReach = 75.f;
    static constexpr float kPortraitScale = 0.8f;

    // The knob's offset from the base for a finger at current after going down at start.
    static Vec2 KnobOffset(Vec2 start, Vec2 current);
    // Where the knob is pushed, as a fraction of its reach: length 0 on the base, 1 at the rim.
    static Vec2 Deflection(Vec2 start, Vec2 current) { return KnobOffset(start, current) * (1.f / kReach); }

    // Places the base at start and the knob at start + KnobOffset, each drawn at the screen's scale.
    // The parts' rects are looked up on first use and kept.
    void Place(GameObject* base, GameObject* knob, Vec2 start, Vec2 current);

    // Moves an element so that its pivot lands on a screen point, whatever its anchors and parents.
    static void PutPivotAt(RectTransform& rt, Vec2 screen);

private:
    Weak<RectTransform> baseRect_, knobRect_;
};

}  // namespace ts
