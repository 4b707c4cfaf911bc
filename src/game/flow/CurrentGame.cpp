/*
 * Finds the game, the HUD, the injury feed and the root object through the one Archon instance.
 * Without an instance the answer is null, so callers check before use.
 */
#include "game/core/CurrentGame.h"

#include "game/flow/Archon.h"

namespace ts {

GameManager* CurrentGame() {
    Archon* root = Archon::Instance();
    return root ? root->GameManager() : nullptr;
}

UIController* CurrentHud() {
    Archon* root = Archon::Instance();
    return root ? root->UIController() : nullptr;
}

StatusController* CurrentFeed() {
    Archon* root = Archon::Instance();
    return root ? root->StatusController() : nullptr;
}

GameObject* CurrentRoot() {
    Archon* root = Archon::Instance();
    return root ? &root->gameObject() : nullptr;
}

}  // namespace ts
