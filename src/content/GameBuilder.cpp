#include "content/GameBuilder.h"

#include "content/EffectTemplates.h"
#include "content/HudBuilder.h"
#include "content/ModelLibrary.h"
#include "content/ReplayClipBuilder.h"
#include "content/SoundBank.h"
#include "content/StaticData.h"
#include "engine/core/Scene.h"
#include "game/core/AudioManager.h"
#include "game/flow/Archon.h"
#include "game/core/GameManager.h"
#include "game/behaviours/OrbitCameraController.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/DropReplay.h"
#include "game/crowd/PlayerController.h"
#include "game/ui/ReplayScreenController.h"
#include "game/ui/UIController.h"
#include "kivo/Kivo.h"

namespace ts {

namespace {

void WireCrowdToHud(GameScene& game) {
    UIController* hud = game.hud.ui;
    GameManager* gm = game.gameManager;
    if (PlayerController* crowd = game.drop.crowdController) {
        crowd->SwitchFocusPressed = [hud] {
            if (hud) hud->SwitchFocusPressed();
        };
        ObjectTemplate blood = [](Scene& s, GameObject* parent) -> GameObject& { return MakeBloodSplash(s, parent); };
        crowd->SpawnBlood = [gm, blood](Vec3 p) {
            if (GameObject* splash = gm->AllocSpark(blood)) splash->transform().SetPosition(p);
        };
    }
    if (CameraController* cam = game.drop.camera)
        cam->SetSpectator = [hud](const std::string& text) {
            if (hud) hud->SetSpectator(text);
        };
}

void WireReplay(GameScene& game, GameObject& root) {
    auto& replay = root.Add<DropReplay>();
    replay.Crowd.Reset(game.drop.crowdController);
    replay.FollowCamera.Reset(game.drop.camera);
    replay.OrbitCamera.Reset(game.drop.orbitCamera);
    ReplayScreenController* screen = game.hud.replayScreen;
    if (screen) screen->Replay.Reset(&replay);
    replay.Changed = [s = Weak<ReplayScreenController>(screen)] {
        if (ReplayScreenController* c = s.Get()) c->Refresh();
    };
    game.replay = &replay;
}

}  // namespace

GameScene BuildGame(Scene& scene) {
    GameManager::RandomName = &StaticData::GetRandomName;
    GameScene out;
    // The services come first: everything else may call them from its first moment.
    out.kivo = &scene.Create("Kivo").Add<Kivo>();
    // Every model is read once, now, rather than with a hitch the first time each is seen.
    ModelLibrary::Preload();
    GameObject& root = scene.Create("Root");
    GameManager& gm = root.Add<GameManager>();
    out.gameManager = &gm;
    out.hud = BuildHud(scene);
    out.hud.ui->ReviewAddress = kReviewAddress;
    out.hud.ui->OtherGameAddress = kOtherGameAddress;
    out.drop = BuildDropView(scene);
    out.town = BuildTownView(scene);
    // After the views: the drop view is live while it is made, and its wind must not blow for that instant.
    out.audio = &scene.Create("AudioManager").Add<AudioManager>(SoundBank::All());

    gm.DropView = out.drop.root;
    gm.StartPlatform = out.drop.startPlatform;
    gm.Pickups = out.drop.powerups;
    gm.MountainGenerator = out.drop.generator;
    // Effects and floaters of both worlds: outside either view, so they show in the town too.
    gm.WorldParent = &scene.Create("WorldEffects");
    gm.SparksParent = out.drop.effects;
    gm.PlayerController = out.drop.crowdController;
    gm.CameraController = out.drop.camera;
    gm.SwipeController = out.drop.swipe;
    gm.UpgradesView = out.town.root;
    gm.TownView = out.town.town;
    WireTownView(out.town, gm, out.hud.ui);
    BuildPools(scene);
    WireCrowdToHud(out);
    WireReplay(out, root);
    BuildReplayClip(scene, out);
    out.kivo->ShowInGameNotification = [hud = Weak<UIController>(out.hud.ui)](const std::string& title,
                                                                              const std::string& text) {
        if (hud) hud->ShowGeneralNotification(title, text);
    };

    // The game opens in the town; the mountain is shown when a game starts.
    out.drop.root->SetActive(false);
    // The root comes last so that everything it looks up on its first frame exists.
    root.Add<Archon>();
    return out;
}

}  // namespace ts
