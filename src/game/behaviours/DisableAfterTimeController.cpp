/*
 * Counts down by the fixed step and deactivates its object at zero; each enabling refills the
 * countdown.
 */
#include "game/behaviours/DisableAfterTimeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ts {

void DisableAfterTimeController::CloseEarly() { gameObject().SetActive(false); }

void DisableAfterTimeController::FixedUpdate() {
    Timer -= Time::fixedDeltaTime;
    if (Timer <= 0) gameObject().SetActive(false);
}

}  // namespace ts
