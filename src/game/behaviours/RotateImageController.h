#pragma once
#include "engine/core/Component.h"

namespace ts {

// Turns its object clockwise on the screen, 40 degrees a second of game time.
class RotateImageController : public Behaviour {
public:
    float Rotation = 0.f;  // degrees about z

protected:
    void Update() override;
};

}  // namespace ts
