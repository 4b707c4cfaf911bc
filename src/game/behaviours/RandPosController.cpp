/*
 * Picks one of five local x positions at random; with Range 2 they are -1, -0.5, 0, 0.5 and 1.
 */
#include "game/behaviours/RandPosController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace ts {

void RandPosController::Start() {
    float r = Range / 2.f;
    const float places[] = {-r, -r / 2.f, 0.f, r / 2.f, r};
    transform().SetLocalPosition({places[Random::Range(0, 5)], 0.47f, 0});
}

}  // namespace ts
