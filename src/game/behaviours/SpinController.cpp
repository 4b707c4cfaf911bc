#include "game/behaviours/SpinController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ts {

namespace {

constexpr float kTurn = 6.2831853f;

// An angle grown without end loses its fraction to float precision and the spin stutters.
float Wrap(float a) { return std::fmod(a, kTurn); }

}  // namespace

void SpinController::FixedUpdate() {
    transform().SetLocalRotation(Quat::Euler(Vec3{xa, ya, za} * kRad2Deg));
    xa = Wrap(xa + XAxisSpeed * Time::fixedDeltaTime);
    ya = Wrap(ya + YAxisSpeed * Time::fixedDeltaTime);
    za = Wrap(za + ZAxisSpeed * Time::fixedDeltaTime);
}

}  // namespace ts
