#pragma once
#include "engine/core/Component.h"

namespace ts {

// Turns its object to face the main camera every frame, upright.
class LookatCameraController : public Behaviour {
protected:
    void Update() override;
};

}  // namespace ts
