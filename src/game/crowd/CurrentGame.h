#pragma once
#include "game/core/Archon.h"
#include "game/core/GameManager.h"

namespace ts {

// The game's state object, reached through the root; none in a scene without one.
inline GameManager* CurrentGame() {
    Archon* root = Archon::Instance();
    return root ? root->GameManager() : nullptr;
}

}  // namespace ts
