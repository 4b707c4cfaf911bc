/*
 * Handles the contacts of one body part while the game is not over. A usable bonus block tagged
 * "Finish" adds to Multiplier2; a "Floor" contact turns its impact speed into damage for the
 * crowd, blood on the member and, if hard enough, a longer camera hold.
 */
#include "game/crowd/CollideController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/crowd/CameraController.h"
#include "game/core/CurrentGame.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/PlayerCrowdMemberController.h"
#include "game/mountain/BonusBlockController.h"

namespace ts {

void CollideController::OnCollisionEnter(const Collision& collision) {
    GameManager* game = CurrentGame();
    if (!game || game->IsGameOver() || !collision.gameObject) return;
    GameObject& other = *collision.gameObject;
    if (other.CompareTag("Finish")) {
        // The value is added only when Use() returns true for this contact.
        if (auto* block = other.Get<BonusBlockController>(); block && block->Use())
            GameManager::Progress().Multiplier2 += block->Value;
    }
    if (!other.CompareTag("Floor")) return;

    float damage = collision.relativeVelocity.Length();
    PlayerCrowdMemberController* member = Parent.Get();
    PlayerController* crowd = member ? member->Parent() : nullptr;
    if (crowd) crowd->DoDamage(Part, damage, collision);
    // The cast drops the fraction: an impact of 23 gives 23 / 5 = 4.
    if (member) member->AddBlood(static_cast<int>(damage / kDamagePerBloodVertex), game->BloodOn());
    if (member && damage > kCameraHoldDamage)
        if (CameraController* cam = crowd ? crowd->Camera.Get() : nullptr) cam->DelaySwitchCamera(member->gameObject());
}

}  // namespace ts
