#include "game/core/CurrentGame.h"
#include "game/ui/TownHudController.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

namespace ts {

void TownHudController::Update() {
    GameObject* content = Content.Get();
    GameManager* gm = CurrentGame();
    if (!content || !gm) return;
    // Waiting for the launch counts as out on the mountain: the crew is already on its platform.
    bool between = gm->IsGameOver() && !gm->IsWaiting();
    if (content->activeSelf() != between) content->SetActive(between);
}

}  // namespace ts
