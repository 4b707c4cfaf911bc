#pragma once
#include "game/core/Archon.h"
#include "game/core/GameManager.h"

namespace ts {

class UIController;
class StatusController;

// The objects the root hands out; none in a scene without a root (or without the "UI" object).
inline GameManager* CurrentGame() {
    Archon* root = Archon::Instance();
    return root ? root->GameManager() : nullptr;
}

inline UIController* CurrentHud() {
    Archon* root = Archon::Instance();
    return root ? root->UIController() : nullptr;
}

inline StatusController* CurrentFeed() {
    Archon* root = Archon::Instance();
    return root ? root->StatusController() : nullptr;
}

}  // namespace ts
