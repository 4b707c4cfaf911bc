/*
 * Forwards stepping on and off a plate to the Open callback, with true and then false.
 */
#include "game/town/UpgradePlateController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ts {

void UpgradePlateController::Activate() {
    if (Click) Click();
    if (Open)
        Open(true);
    else
        Log::Warn("UpgradePlateController: plate {} opens nothing", static_cast<int>(UpgradeType));
}

void UpgradePlateController::Deactivate() {
    // With CloseOnLeave off, what Activate opened is left open.
    if (CloseOnLeave && Open) Open(false);
}

void UpgradePlateController::ShowArrow(bool show) {
    if (GameObject* arrow = Arrow.Get()) arrow->SetActive(show);
}

}  // namespace ts
