#include "content/GameBuilder.h"

#include "content/EffectTemplates.h"
#include "content/HudBuilder.h"
#include "content/StaticData.h"
#include "engine/core/Scene.h"
#include "game/core/Archon.h"
#include "game/core/GameManager.h"

namespace ts {

GameScene BuildGame(Scene& scene) {
    GameManager::RandomName = &StaticData::GetRandomName;
    GameScene out;
    GameObject& root = scene.Create("Root");
    GameManager& gm = root.Add<GameManager>();
    out.gameManager = &gm;
    out.hud = BuildHud(scene);
    out.drop = BuildDropView(scene);
    out.town = BuildTownView(scene);

    gm.DropView = out.drop.root;
    gm.StartPlatform = out.drop.startPlatform;
    gm.Pickups = out.drop.powerups;
    gm.MountainGenerator = out.drop.generator;
    gm.WorldParent = out.drop.effects;
    gm.SparksParent = out.drop.effects;
    gm.UpgradesView = out.town.root;
    gm.TownView = out.town.town;
    BuildPools(scene);

    // The game opens in the town; the mountain is shown when a game starts.
    out.drop.root->SetActive(false);
    // The root comes last so that everything it looks up on its first frame exists.
    root.Add<Archon>();
    return out;
}

}  // namespace ts
