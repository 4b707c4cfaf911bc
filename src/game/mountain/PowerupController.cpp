#include "game/mountain/PowerupController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/Archon.h"
#include "game/core/GameManager.h"
#include "game/ui/UIController.h"

namespace ts {

bool PowerupController::Touch(GameObject& other) {
    Archon* root = Archon::Instance();
    GameManager* gm = root ? root->GameManager() : nullptr;
    if (!gm || gm->IsGameOver() || !other.CompareTag("Player")) return false;
    GameManager::Multiplier += 1;
    if (GameManager::Multiplier >= kMaxMultiplier + 1) {
        GameManager::Multiplier = kMaxMultiplier;
    } else {
        GameManager::TotalBonuses += 1;
    }
    if (UIController* hud = root->UIController()) hud->ShowBonusNotification();
    gameObject().SetActive(false);
    return true;
}

void PowerupController::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject) Touch(*collision.gameObject);
}

void PowerupController::OnTriggerEnter(Collider& other) { Touch(other.gameObject()); }

}  // namespace ts
