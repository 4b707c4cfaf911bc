/*
 * Lets the player's first valid contact, solid or trigger, collect the power-up. Both callbacks
 * lead to Touch, which updates the shared progress, gives feedback and deactivates the object.
 */
#include "game/mountain/PowerupController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentGame.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/ui/AchievementsController.h"
#include "game/ui/UIController.h"

namespace ts {

bool PowerupController::Touch(GameObject& other) {
    GameManager* gm = CurrentGame();
    if (!gm || gm->IsGameOver() || !other.CompareTag("Player")) return false;
    GameManager::Progress().Multiplier += 1;
    // Going from 3 to 4 still counts towards TotalBonuses and refreshes achievements. At 4 the sum
    // of 5 is cut back to 4 and neither happens, though the sound, notification and disappearance
    // follow in both cases.
    if (GameManager::Progress().Multiplier >= kMaxMultiplier + 1) {
        GameManager::Progress().Multiplier = kMaxMultiplier;
    } else {
        SaturatingAdd(GameManager::Progress().TotalBonuses, 1);
        AchievementsController::UpdateAchievements();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(eAudio::CollectBonus, 1.f, false);
    if (UIController* hud = CurrentHud()) hud->ShowBonusNotification();
    gameObject().SetActive(false);
    return true;
}

void PowerupController::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject) Touch(*collision.gameObject);
}

void PowerupController::OnTriggerEnter(Collider& other) { Touch(other.gameObject()); }

}  // namespace ts
