/*
 * Passes the first "Player" contact of a drop on to the crowd, then switches its own box off until
 * Rearm, which PlayerController::Init calls before it spawns a new crowd.
 */
#include "game/crowd/FinishLineController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/crowd/PlayerController.h"

namespace ts {

void FinishLineController::OnTriggerEnter(Collider& other) {
    if (Fired || !other.gameObject().CompareTag("Player")) return;
    Fired = true;
    if (PlayerController* crowd = Crowd.Get()) crowd->HitFinishLine();
    if (auto* box = gameObject().Get<BoxCollider>()) box->SetEnabled(false);
}

void FinishLineController::Rearm() {
    Fired = false;
    if (auto* box = gameObject().Get<BoxCollider>()) box->SetEnabled(true);
}

}  // namespace ts
