#include "game/core/CurrentGame.h"
#include "game/ui/TownHudController.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/ui/ReplayScreenController.h"
#include "game/ui/RoundOverController.h"
#include "game/ui/UIController.h"

namespace ts {

void TownHudController::Update() {
    GameObject* content = Content.Get();
    GameManager* gm = CurrentGame();
    if (!content || !gm) return;
    // Waiting for the launch counts as out on the mountain: the crew is already on its platform.
    // So do watching the last drop again and its round-over screen, whose NEXT leads back to town.
    const UIController* hud = CurrentHud();
    const ReplayScreenController* replay = hud ? hud->ReplayScreen.Get() : nullptr;
    const RoundOverController* over = hud ? hud->RoundOver.Get() : nullptr;
    bool watching = replay && replay->gameObject().activeInHierarchy();
    bool paying = over && over->gameObject().activeInHierarchy();
    bool between = gm->IsGameOver() && !gm->IsWaiting() && !watching && !paying;
    if (content->activeSelf() != between) content->SetActive(between);
}

}  // namespace ts
