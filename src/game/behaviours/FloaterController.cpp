/*
 * Restarts a floating text from zero size, then lets PopUp advance it by game time.
 */
#include "game/behaviours/FloaterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextLabel3D.h"
#include "game/behaviours/PopUp.h"

namespace ts {

void FloaterController::Show(const std::string& text) {
    if (TextLabel3D* label = Text.Get()) label->text = text;
    // Without this reset a reused floater would still hold a Timer past 1 and vanish on its next
    // Update.
    Timer = 0;
    Scale = 0;
    gameObject().SetActive(true);
    transform().SetLocalScale({0, 0, 0});
}

void FloaterController::Update() {
    PopUp(gameObject(), Timer, Scale, Time::deltaTime, 4.f);
}

}  // namespace ts
