#include "content/TownWalk.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/GameBuilder.h"
#include "content/HeadlessPlay.h"
#include "content/TownPlaces.h"
#include "engine/app/App.h"
#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/town/EntranceController.h"
#include "game/town/UpgradePlateController.h"
#include "game/town/UpgradesPlayerController.h"

namespace ts {

namespace {
// Where the finger goes down: below the middle of the screen, clear of the HUD's buttons and prompts.
Vec2 PressPoint() { return {Platform::screenWidth() * 0.5f, Platform::screenHeight() * 0.42f}; }
constexpr float kCornerReached = 0.3f;
constexpr float kDeflection = 100.f;  // pixels: the joystick's full speed
const char* const kDialogs[] = {"HireExtraPeopleDlg", "StatsDlg",     "AchievementsDlg", "HospitalDlg",
                                "LeaderboardDlg",     "UpgradesDlg",  "EnhancementsDlg", "MountainsDlg",
                                "SkinsMenu",          "OfflineCoinsRewardDialog"};

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

void TownWalk::Frame() {
    App::HeadlessFrame(scene_);
}

Vec3 TownWalk::AvatarPosition() const { return game_.town.avatar->transform().position(); }

eEntrance TownWalk::Where() const {
    for (size_t i = 0; i < game_.town.interiors.size(); ++i)
        if (game_.town.interiors[i] && game_.town.interiors[i]->activeInHierarchy()) return static_cast<eEntrance>(i);
    return eEntrance::Exit;
}

bool TownWalk::WalkTo(Vec3 goal, const std::function<bool()>& done, float timeout) {
    double start = Time::time;
    std::vector<Vec3> corners;
    size_t next = 0;
    bool pressed = false;
    Vec2 centre = PressPoint();
    UpgradesPlayerController& walker = *game_.town.walker;
    auto release = [&] {
        Input::SetMouseButton(0, false);
        Frame();
    };
    // Counted in frames too: an advert stops the game clock.
    const int maxFrames = static_cast<int>(timeout * 60 * 2);
    int frames = 0;
    while (!done()) {
        CloseAdvert(game_);
        if (Time::time - start > timeout || ++frames > maxFrames) {
            release();
            Vec3 at = AvatarPosition();
            Log::Warn("walk: no way from ({}, {}, {}) to ({}, {}, {}) within {} s", at.x, at.y, at.z, goal.x, goal.y,
                      goal.z, timeout);
            for (const char* name : kDialogs)
                if (GameObject* d = Utils::FindChildRecursive(*game_.hud.root, name); d && d->activeSelf())
                    Log::Warn("walk: {} is open", name);

            return false;
        }
        Vec3 p = AvatarPosition();
        // Plan again whenever the corners run out: the first time, and after a teleport or a push.
        if (next >= corners.size()) {
            NavMeshSurface* surface = NavMeshSurface::ActiveAt(scene_, p, 1.f);
            corners.clear();
            if (!surface || !surface->navMesh().CalculatePath(p, goal, corners)) corners = {goal};
            next = 0;
        }
        while (next + 1 < corners.size() && Flat(p, corners[next]) < kCornerReached) ++next;
        Vec3 d{corners[next].x - p.x, 0, corners[next].z - p.z};
        float len = d.Length();
        // Past the last corner keep leaning on: the goal's volume lies beyond the walkable edge.
        Vec3 u = len > 1e-4f ? d / len : Vec3{0, 0, 1};
        if (!pressed) {
            Input::SetMousePosition(centre);
            Input::SetMouseButton(0, true);
            pressed = true;
        } else if (walker.PrevMousePos()) {
            // Once the joystick has its centre (not while the walker waits after a teleport), lean.
            Input::SetMousePosition({centre.x + u.x * kDeflection, centre.y + u.z * kDeflection});
        }
        if (next + 1 >= corners.size() && len < kCornerReached) corners.clear();  // re-plan from here
        double before = Time::time;
        Frame();
        seconds_ += Time::time - before;
    }
    release();
    return true;
}

bool TownWalk::LeaveBuilding() {
    if (Where() == eEntrance::Exit) return true;
    return WalkTo(kExitDoor, [this] { return Where() == eEntrance::Exit; });
}

bool TownWalk::EnterBuilding(eEntrance door) {
    if (Where() == door) return true;
    if (!LeaveBuilding()) return false;
    EntranceController* e = game_.town.entrances[static_cast<size_t>(door)];
    return WalkTo(e->transform().position(), [this, door] { return Where() == door; });
}

bool TownWalk::StepOnPlate(eUpgradePlate plate) {
    const TownPlate& row = PlateRow(plate);
    if (!EnterBuilding(row.room)) return false;
    UpgradePlateController* controller = game_.town.plates[static_cast<size_t>(plate)];
    GameManager* gm = game_.gameManager;
    // Done when the plate's work shows: a game waiting on its platform, or a dialog open.
    return WalkTo(controller->transform().position(), [this, gm, plate] {
        if (plate == eUpgradePlate::StartGame) return gm->IsWaiting();
        for (const char* name : kDialogs)
            if (GameObject* d = Utils::FindChildRecursive(*game_.hud.root, name); d && d->activeSelf()) return true;
        return false;
    });
}

bool TownWalk::StepOff() {
    Vec3 back = GameManager::kSpawnPoint;
    return WalkTo(back, [this, back] { return Flat(AvatarPosition(), back) < 0.5f; });
}

void TownWalk::Tap(Vec2 screen) {
    CloseAdvert(game_);
    Input::SetMousePosition(screen);
    Input::SetMouseButton(0, true);
    Frame();
    Input::SetMouseButton(0, false);
    Frame();
}

void TownWalk::CloseDialogs() {
    for (const char* name : kDialogs) {
        GameObject* d = Utils::FindChildRecursive(*game_.hud.root, name);
        GameObject* close = d ? Utils::FindChildRecursive(*d, std::string(name) + "Close") : nullptr;
        RectTransform* rt = close ? close->Get<RectTransform>() : nullptr;
        // An advert may come up over the dialog meanwhile: a player closes that and taps again.
        for (int tries = 0; rt && d->activeSelf() && tries < 5; ++tries) {
            Tap(rt->GetScreenRect().center());
            if (d->activeSelf()) Log::Info("walk: tapped the close button of {}, still open (try {})", name, tries + 1);
        }
    }
}

}  // namespace ts
