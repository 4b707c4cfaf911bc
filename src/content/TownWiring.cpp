// Hands the town's plates, doorways and walker to the game, the HUD and the tutorial.
#include <algorithm>
#include <vector>

#include "content/TownPlaces.h"
#include "content/TownViewBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "game/core/AudioManager.h"
#include "game/flow/Archon.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialManager.h"
#include "game/town/EntranceController.h"
#include "game/town/PickupController.h"
#include "game/town/UpgradePlateController.h"
#include "game/town/UpgradesPlayerController.h"
#include "game/ui/HintPlacer.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {

void WireWalker(UpgradesPlayerController& walker, UIController* hud) {
    Weak<UIController> h(hud);
    walker.ShowInputGizmo = [h](bool show) {
        if (UIController* ui = h.Get()) ui->ShowInputGizmo(show);
    };
    walker.UpdateInputGizmo = [h](Vec3 start, Vec3 current) {
        if (UIController* ui = h.Get()) ui->UpdateInputGizmo(start, current);
    };
    Scene* scene = &walker.scene();
    // The tutorial's hint tells, it does not steer: a finger that goes down on it still walks (a tap on it
    // still closes it). It sits beside the avatar, where a thumb starts the joystick on a landscape screen.
    Weak<GameObject> hint(hud ? hud->OverlayDialog.Get() : nullptr);
    walker.IsOverHud = [scene, hint](Vec2 p) {
        std::vector<Graphic*> hits = UISystem::Of(*scene).Raycast(p);
        if (hits.empty()) return false;
        GameObject* box = hint.Get();
        return !box || !hits.front()->transform().IsChildOf(box->transform());
    };
    walker.TapToMove = [] { return Archon::TapToMove; };
}

// What a stretch of the world from low to high, half wide either side, covers on the screen (pixels);
// empty when it is behind the camera.
Rect ScreenBox(const Camera& camera, Vec3 low, Vec3 high, float half) {
    Vec3 side = camera.transform().right() * half;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (Vec3 p : {low - side, low + side, high - side, high + side}) {
        Vec3 s = camera.WorldToScreenPoint(p);
        if (!(s.z > camera.nearClipPlane)) return {};
        x0 = any ? std::min(x0, s.x) : s.x, x1 = any ? std::max(x1, s.x) : s.x;
        y0 = any ? std::min(y0, s.y) : s.y, y1 = any ? std::max(y1, s.y) : s.y;
        any = true;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The tutorial's words never hide the avatar nor the plate or doorway its arrow points at.
void WireHint(TownView& town, UIController* hud) {
    GameObject* overlay = hud ? hud->OverlayDialog.Get() : nullptr;
    HintPlacer* placer = overlay ? overlay->Get<HintPlacer>() : nullptr;
    if (!placer) return;
    struct Goal {
        Weak<GameObject> place, arrow;
    };
    std::vector<Goal> goals;
    for (UpgradePlateController* plate : town.plates)
        if (plate) goals.push_back({Weak<GameObject>(&plate->gameObject()), plate->Arrow});
    for (EntranceController* door : town.entrances)
        if (door) goals.push_back({Weak<GameObject>(&door->gameObject()), door->Arrow});
    Weak<GameObject> avatar(town.avatar);
    placer->KeepClear = [avatar, goals] {
        std::vector<Rect> out;
        Camera* camera = Camera::main();
        if (!camera) return out;
        const Vec3 up = Vec3::Up();
        GameObject* a = avatar.Get();
        if (a && a->activeInHierarchy()) {
            Vec3 feet = a->transform().position();
            out.push_back(ScreenBox(*camera, feet, feet + up * (UpgradesPlayerController::kHeight + 0.2f), 0.6f));
        }
        for (const Goal& g : goals) {
            GameObject* arrow = g.arrow.Get();
            GameObject* place = g.place.Get();
            if (!arrow || !place || !arrow->activeInHierarchy()) continue;
            out.push_back(ScreenBox(*camera, place->transform().position() - up * 0.5f,
                                    arrow->transform().position() + up * 0.6f, 1.3f));
        }
        return out;
    };
}

void WirePlaces(TownView& town, GameManager& game, UIController* hud) {
    Weak<GameManager> g(&game);
    Weak<UIController> h(hud);
    UpgradePlateController::Click = [] { AudioManager::PlayClick(eAudio::Click2); };
    for (UpgradePlateController* plate : town.plates) {
        if (!plate) continue;
        const TownPlate& row = PlateRow(plate->UpgradeType);
        plate->Open = [g, h, open = row.open, label = row.label](bool show) {
            // Where the player has been is the first thing a report of a town fault needs.
            if (show) Log::Info("Town: on the {} plate", label);
            if (g && h) open(*g.Get(), *h.Get(), show);
        };
    }
    auto go = [g](eEntrance e) {
        GameManager* gm = g.Get();
        if (!gm) return;
        if (e != eEntrance::Exit) Log::Info("Town: into the {}", DoorRow(e).label);
        gm->GotoInterior(static_cast<int>(e));
        if (e == eEntrance::Exit && gm->UpgradesPlayerController) {
            Vec3 at = gm->UpgradesPlayerController->transform().position();
            Log::Info("Town: out in the street at ({:.1f}, {:.1f})", at.x, at.z);
        }
    };
    for (EntranceController* door : town.entrances)
        if (door) door->GotoInterior = go;
    for (EntranceController* exit : town.exits) exit->GotoInterior = go;
    PickupController::AddCoins = [g](double amount) {
        if (GameManager* gm = g.Get()) gm->AddCoins(amount, true);
    };
    PickupController::Income = [g] { return g ? g->Income() : 1; };
}

// The doorways the follow arrow may point at; weak, since the tutorial outlives any one scene.
struct Doors {
    std::vector<Weak<GameObject>> interiors;
    std::vector<Weak<EntranceController>> exits, entrances;

    // Inside a building the way to any other goal is out through its exit.
    Vec3 FollowTarget(eEntrance door) const {
        for (size_t i = 0; i < interiors.size() && i < exits.size(); ++i) {
            GameObject* room = interiors[i].Get();
            EntranceController* exit = exits[i].Get();
            if (room && exit && room->activeSelf()) return exit->transform().position();
        }
        size_t i = static_cast<size_t>(door);
        EntranceController* e = i < entrances.size() ? entrances[i].Get() : nullptr;
        return e ? e->transform().position() : Vec3{};
    }
};

void WireTutorial(TownView& town, GameManager& game) {
    Weak<GameManager> g(&game);
    Weak<UpgradesPlayerController> w(town.walker);
    Doors doors;
    for (GameObject* room : town.interiors) doors.interiors.emplace_back(room);
    for (EntranceController* e : town.exits) doors.exits.emplace_back(e);
    for (EntranceController* e : town.entrances) doors.entrances.emplace_back(e);
    TutorialManager::View.PointFollowArrowAt = [w, doors](eEntrance door) {
        if (UpgradesPlayerController* walker = w.Get()) walker->SetArrowTarget(doors.FollowTarget(door));
    };
    TutorialManager::View.ClearFollowArrow = [w] {
        if (UpgradesPlayerController* walker = w.Get()) walker->SetArrowTarget({});
    };
    TutorialManager::View.ShowEntranceArrow = [g](eEntrance door, bool show) {
        if (GameManager* gm = g.Get()) gm->ShowTutorialArrow(door, show);
    };
    TutorialManager::View.ShowPlateArrow = [g](eUpgradePlate plate, bool show) {
        if (GameManager* gm = g.Get()) gm->ShowTutorialArrow(plate, show);
    };
}

}  // namespace

void WireTownView(TownView& town, GameManager& game, UIController* hud) {
    game.UpgradesPlayerController = town.walker;
    game.InteriorViews = town.interiors;
    game.FloorPlates = town.plates;
    game.Entrances = town.entrances;
    if (town.walker) WireWalker(*town.walker, hud);
    WirePlaces(town, game, hud);
    WireTutorial(town, game);
    WireHint(town, hud);
}

}  // namespace ts
