#pragma once
// Builds the game's scene as an editor would have laid it out: the root object, the HUD, the drop view
// and the town.
namespace ts {

class Scene;
class GameManager;

struct GameScene {
    GameManager* gameManager = nullptr;
};

GameScene BuildGame(Scene& scene);

}  // namespace ts
