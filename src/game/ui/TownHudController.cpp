#include "game/core/CurrentGame.h"
#include "game/ui/TownHudController.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/ui/ReplayScreenController.h"
#include "game/ui/UIController.h"

namespace ts {

void TownHudController::Update() {
    GameObject* content = Content.Get();
    GameManager* gm = CurrentGame();
    if (!content || !gm) return;
    // Waiting for the launch counts as out on the mountain: the crew is already on its platform.
    // So does watching the last drop again.
    const UIController* hud = CurrentHud();
    const ReplayScreenController* replay = hud ? hud->ReplayScreen.Get() : nullptr;
    bool watching = replay && replay->gameObject().activeInHierarchy();
    bool between = gm->IsGameOver() && !gm->IsWaiting() && !watching;
    if (content->activeSelf() != between) content->SetActive(between);
}

}  // namespace ts
