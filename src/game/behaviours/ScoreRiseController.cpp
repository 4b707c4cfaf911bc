/*
 * Lifts the text 2 units per second on physics steps and switches the object off once Timer drops
 * below zero.
 */
#include "game/behaviours/ScoreRiseController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextLabel3D.h"

namespace ts {

void ScoreRiseController::SetScore(const std::string& score) {
    // Needed on each reuse, since Timer ended below zero last time.
    Timer = 1.f;
    if (TextLabel3D* text = Text.Get()) text->text = score;
}

void ScoreRiseController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime;
    Timer -= dt;
    if (Timer < 0) gameObject().SetActive(false);
    transform().Translate({0, 2.f * dt, 0});
}

}  // namespace ts
