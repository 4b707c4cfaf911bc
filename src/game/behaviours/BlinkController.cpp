/*
 * Switches a label by the sign of a countdown, and deactivates the whole object once the blinks
 * are used up.
 */
#include "game/behaviours/BlinkController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"

namespace ts {

void BlinkController::Show(int blinks) {
    MaxBlinks = blinks;
    gameObject().SetActive(true);
}

void BlinkController::Start() {
    Timer = BlinkSpeed;
    text_.Reset(gameObject().GetInChildren<Label>(true));
}

void BlinkController::Update() {
    Timer -= Time::deltaTime;
    if (Timer <= -BlinkSpeed) {
        // Adding a full period instead of resetting keeps the overshoot: at speed 1, -1.05 becomes
        // 0.95.
        Timer += 2.f * BlinkSpeed;
        if (MaxBlinks > 0 && --MaxBlinks == 0) gameObject().SetActive(false);
    }
    if (Label* text = text_.Get()) text->SetEnabled(Timer > 0);
}

}  // namespace ts
