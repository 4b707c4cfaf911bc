#include "game/behaviours/RotateImageController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ts {

void RotateImageController::Update() {
    transform().SetLocalRotation(Quat::Euler(0, 0, Rotation));
    // Kept within one turn, so a spinner left running for hours keeps its precision.
    Rotation = std::fmod(Rotation - 40.f * Time::deltaTime, 360.f);
}

}  // namespace ts
