/*
 * Runs Timer down by game time; a HideTimer of 0 hides on the first Update.
 */
#include "game/behaviours/HideAfterTimerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ts {

void HideAfterTimerController::Update() {
    Timer -= Time::deltaTime;
    if (Timer <= 0) gameObject().SetActive(false);
}

}  // namespace ts
