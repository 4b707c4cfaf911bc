#include "content/GameBuilder.h"

#include "content/StaticData.h"
#include "engine/core/Scene.h"
#include "game/core/Archon.h"
#include "game/core/GameManager.h"

namespace ts {

GameScene BuildGame(Scene& scene) {
    GameManager::RandomName = &StaticData::GetRandomName;
    GameScene out;
    GameObject& root = scene.Create("Root");
    out.gameManager = &root.Add<GameManager>();
    root.Add<Archon>();
    return out;
}

}  // namespace ts
