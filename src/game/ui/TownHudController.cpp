#include "game/ui/TownHudController.h"

#include "engine/core/GameObject.h"
#include "game/core/Archon.h"
#include "game/core/GameManager.h"

namespace ts {

void TownHudController::Update() {
    GameObject* content = Content.Get();
    Archon* root = Archon::Instance();
    GameManager* gm = root ? root->GameManager() : nullptr;
    if (!content || !gm) return;
    bool between = gm->IsGameOver();
    if (content->activeSelf() != between) content->SetActive(between);
}

}  // namespace ts
