#pragma once
// Puts a UI element in one of two places by the screen's shape, as the screen turns: on a landscape screen
// the town's PLAY button goes to the bottom right corner, off the middle of the room where the avatar walks
// and the way out lies.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts {

class OrientationPlacement : public Behaviour {
public:
    Vec2 PortraitAnchor, PortraitPosition;    // the element's anchor (both corners) and anchored position
    Vec2 LandscapeAnchor, LandscapePosition;  // the same on a screen wider than high

    // Places the element for the screen as it is now.
    void Apply();

protected:
    void Update() override { Apply(); }

private:
    int landscape_ = -1;  // the shape placed for; none yet
};

}  // namespace ts
