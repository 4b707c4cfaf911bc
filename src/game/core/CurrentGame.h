#pragma once
// The objects the root hands out, for everything below the round flow; each is null in a scene without a
// root (or, for the HUD and the feed, without the "UI" object). The root itself lives in game/flow.
#include "game/core/GameManager.h"

namespace ts {

class GameObject;
class UIController;
class StatusController;

GameManager* CurrentGame();
UIController* CurrentHud();
StatusController* CurrentFeed();
// The root object, on which the game's delayed actions run.
GameObject* CurrentRoot();

}  // namespace ts
