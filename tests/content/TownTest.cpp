// The town as a player meets it: walked with the joystick from the spawn point to its plates and doors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "content/GameBuilder.h"
#include "content/HeadlessPlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "content/TownBuilding.h"
#include "content/TownPlaces.h"
#include "content/TownWalk.h"
#include "engine/app/App.h"
#include "engine/app/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelCache.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialManager.h"
#include "game/town/EntranceController.h"
#include "game/town/FollowArrowController.h"
#include "game/town/PickupController.h"
#include "game/town/UpgradePlateController.h"
#include "game/town/UpgradesPlayerController.h"
#include "game/ui/UIController.h"
#include "support/FreshGame.h"

using namespace ts;
using ts::test::FreshGame;

namespace {

class TownTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh.emplace("town", 5);
        scene = std::make_unique<Scene>();
        game = BuildGame(*scene);
        App::HeadlessFrame(*scene);  // loads the save
        walk = std::make_unique<TownWalk>(*scene, game);
    }
    void TearDown() override {
        walk.reset();
        scene.reset();
        Input::Reset();
        fresh.reset();
    }
    GameObject* Dialog(Weak<GameObject> UIController::*field) { return (game.hud.ui->*field).Get(); }
    Vec3 Avatar() const { return game.town.avatar->transform().position(); }

    std::optional<FreshGame> fresh;
    std::unique_ptr<Scene> scene;
    GameScene game;
    std::unique_ptr<TownWalk> walk;
};

TEST_F(TownTest, EveryPlateAndDoorwayIsInTheListsByItsValue) {
    GameManager& gm = *game.gameManager;
    ASSERT_EQ(gm.FloorPlates.size(), TownPlates().size());
    for (size_t i = 0; i < gm.FloorPlates.size(); ++i) {
        ASSERT_NE(gm.FloorPlates[i], nullptr);
        EXPECT_EQ(static_cast<size_t>(gm.FloorPlates[i]->UpgradeType), i);
        EXPECT_TRUE(gm.FloorPlates[i]->gameObject().CompareTag("upgrade"));
    }
    ASSERT_EQ(gm.Entrances.size(), 6u);
    for (size_t i = 0; i < gm.Entrances.size(); ++i) EXPECT_EQ(static_cast<size_t>(gm.Entrances[i]->Entrance), i);
    for (GameObject* room : gm.InteriorViews) EXPECT_NE(room, nullptr);
    // The tutorial's goals are the table's rows.
    for (const TownPlate& row : TownPlates()) {
        eUpgradePlate goal;
        if (row.stage != eTutorialStage::Max) {
            ASSERT_TRUE(TutorialManager::GoalPlate(static_cast<int>(row.stage), goal));
            EXPECT_EQ(goal, row.value);
        }
    }
    for (const TownDoor& row : TownDoors()) {
        eEntrance goal;
        ASSERT_TRUE(TutorialManager::GoalEntrance(static_cast<int>(row.stage), goal));
        EXPECT_EQ(goal, row.value);
    }
    // Missing plates and doorways are skipped, not a crash.
    gm.FloorPlates.resize(2);
    gm.ShowTutorialArrow(eUpgradePlate::ShowMountains, true);
    gm.Entrances[1] = nullptr;
    gm.ShowTutorialArrow(eEntrance::Shop, true);
}

TEST_F(TownTest, DoorwaysSwapTheViewsAndTheExitReturnsTheAvatarInFrontOfTheDoor) {
    GameManager& gm = *game.gameManager;
    for (const TownDoor& door : TownDoors()) {
        SCOPED_TRACE(door.label);
        ASSERT_TRUE(walk->EnterBuilding(door.value));
        EXPECT_FALSE(game.town.town->activeSelf());
        EXPECT_TRUE(gm.InteriorViews[static_cast<size_t>(door.value)]->activeSelf());
        EXPECT_NEAR(Avatar().x, 0.f, 1e-4f);  // the interior's spawn point
        EXPECT_NEAR(Avatar().z, 1.f, 1e-4f);
        ASSERT_TRUE(walk->LeaveBuilding());
        EXPECT_TRUE(game.town.town->activeSelf());
        // Back out in front of the door, clear of its volume, so the next step does not walk back in.
        float front = door.position.z - door.size.z * 0.5f;
        EXPECT_NEAR(Avatar().x, door.position.x, 1.5f);
        EXPECT_LT(Avatar().z, front - 0.7f - UpgradesPlayerController::kRadius);
        // However deep into the doorway the avatar went, one unit back is not enough to clear it.
        EntranceController& e = *gm.Entrances[static_cast<size_t>(door.value)];
        Vec3 deep = e.transform().position() + Vec3{0.3f, -1.35f, 0.3f};
        Vec3 out = e.PlaceInFront(deep, UpgradesPlayerController::kRadius);
        EXPECT_LT(out.z, front - 0.7f - UpgradesPlayerController::kRadius);
        EXPECT_EQ(out.x, deep.x);
        App::RunHeadless(*scene, 90);
        EXPECT_TRUE(game.town.town->activeSelf());
    }
}

TEST_F(TownTest, WalkingAcrossAPlateOpensItsDialogAndSteppingOffClosesIt) {
    struct Case {
        eUpgradePlate plate;
        Weak<GameObject> UIController::*dialog;
        bool staysOpen;
    };
    const Case cases[] = {
        {eUpgradePlate::Upgrades, &UIController::UpgradesDlg, false},
        {eUpgradePlate::Enhancements, &UIController::EnhancementsDlg, false},
        {eUpgradePlate::HirePeople, &UIController::HireExtraPeopleDlg, false},
        {eUpgradePlate::ShowStats, &UIController::StatsDlg, false},
        {eUpgradePlate::ShowAchievements, &UIController::AchievementsDlg, false},
        {eUpgradePlate::Leaderboard, &UIController::LeaderboardDlg, false},
        {eUpgradePlate::Hospital, &UIController::HospitalDlg, false},
        {eUpgradePlate::ShowMountains, &UIController::MountainsDlg, false},
        {eUpgradePlate::ShowSkins, &UIController::SkinsMenu, true},
    };
    for (const Case& c : cases) {
        const TownPlate& row = PlateRow(c.plate);
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(walk->EnterBuilding(row.room));
        // Straight across, the finger held all the way: on the plate the dialog opens, off it it closes.
        Vec3 beyond = row.position + Vec3{0, 0, 2.2f};
        bool opened = false;
        ASSERT_TRUE(walk->WalkTo(beyond, [&] {
            opened = opened || Dialog(c.dialog)->activeSelf();
            return Avatar().z > row.position.z + 1.9f;
        }));
        App::RunHeadless(*scene, 2);
        EXPECT_TRUE(opened);
        EXPECT_EQ(Dialog(c.dialog)->activeSelf(), c.staysOpen);
        // The dialog's own close button closes it too.
        walk->CloseDialogs();
        EXPECT_FALSE(Dialog(c.dialog)->activeSelf());
        ASSERT_TRUE(walk->StepOff());
    }
}

TEST_F(TownTest, EveryPlateShowsWhatItOpensOnItsFace) {
    std::vector<const Bitmap*> pictures;
    for (const TownPlate& row : TownPlates()) {
        SCOPED_TRACE(row.label);
        GameObject& plate = game.gameManager->FloorPlates[static_cast<size_t>(row.value)]->transform().parent()->gameObject();
        MeshRenderer* badge = nullptr;
        for (Transform* t : plate.transform().children())
            if (t->gameObject().name() == std::string("Badge ") + row.icon) badge = t->gameObject().Get<MeshRenderer>();
        ASSERT_NE(badge, nullptr);
        ASSERT_TRUE(badge->material && badge->material->texture);
        const Bitmap& picture = badge->material->texture->bitmap();
        ASSERT_FALSE(picture.empty());
        // A solid disc in the middle, see-through in the corners where the plate shows.
        EXPECT_GT(picture.GetPixel(picture.width / 2, picture.height / 2).a, 0.99f);
        EXPECT_LT(picture.GetPixel(1, 1).a, 0.01f);
        // Lying on the plate, over its face.
        EXPECT_GT(badge->transform().localPosition().y, 0.1f);
        pictures.push_back(&picture);
    }
    // No two plates look alike.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i]->rgba, pictures[j]->rgba) << i << " " << j;
}

TEST_F(TownTest, TheTutorialHintNeverHidesTheAvatarOrTheGoalItPointsAt) {
    GameObject& hint = *game.hud.ui->OverlayDialog.Get();
    auto outside = [&](Vec3 world, const char* what) {
        Vec3 p = Camera::main()->WorldToScreenPoint(world);
        Rect box = hint.Get<RectTransform>()->GetScreenRect();
        EXPECT_FALSE(box.Contains({p.x, p.y})) << what << " at " << p.x << "," << p.y << " under the hint "
                                               << box.x << "," << box.y << " " << box.width << "x" << box.height;
    };
    const std::pair<int, int> screens[] = {{540, 960}, {960, 540}, {1920, 1080}, {720, 1280}, {2560, 1080}};
    auto check = [&](const std::function<void()>& goals) {
        for (auto [w, h] : screens) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            Platform::SetScreenSize(w, h);
            TutorialManager::ShowStage(true);
            App::RunHeadless(*scene, 3);
            ASSERT_TRUE(hint.activeInHierarchy());
            outside(Avatar(), "the avatar's feet");
            outside(Avatar() + Vec3{0, UpgradesPlayerController::kHeight, 0}, "the avatar's head");
            goals();
        }
    };
    TutorialManager::Stage = static_cast<int>(eTutorialStage::GotoUpgrades);
    check([] {});
    // Inside, the arrow over the plate and the plate itself stay in sight.
    ASSERT_TRUE(walk->EnterBuilding(eEntrance::Shop));
    TutorialManager::Stage = static_cast<int>(eTutorialStage::ViewUpgrades);
    UpgradePlateController& plate = *game.gameManager->FloorPlates[static_cast<size_t>(eUpgradePlate::Upgrades)];
    check([&] {
        ASSERT_TRUE(plate.Arrow.Get() && plate.Arrow->activeInHierarchy());
        outside(plate.Arrow->transform().position(), "the tutorial's arrow");
        outside(plate.transform().position(), "the plate");
    });
}

// The hint sits beside the avatar, where a thumb starts the joystick on a landscape screen: a finger that
// goes down on it walks all the same, and a tap on it still puts it away.
TEST_F(TownTest, AFingerThatGoesDownOnTheTutorialHintStillWalks) {
    GameObject& hint = *game.hud.ui->OverlayDialog.Get();
    const std::pair<int, int> screens[] = {{960, 540}, {1280, 720}, {540, 960}};
    for (auto [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Platform::SetScreenSize(w, h);
        game.town.walker->SetPosition(GameManager::kSpawnPoint);
        TutorialManager::ShowStage(true);
        App::RunHeadless(*scene, 70);  // past the pause after the teleport
        ASSERT_TRUE(hint.activeInHierarchy());
        Vec2 on = hint.Get<RectTransform>()->GetScreenRect().center();
        Input::SetMousePosition(on);
        Input::SetMouseButton(0, true);
        App::RunHeadless(*scene, 2);
        Input::SetMousePosition(on + Vec2{0, 100});  // up the screen: away from the camera
        App::RunHeadless(*scene, 30);
        Input::SetMouseButton(0, false);
        App::RunHeadless(*scene, 2);
        EXPECT_GT(Avatar().z - GameManager::kSpawnPoint.z, 1.5f);
        walk->Tap(hint.Get<RectTransform>()->GetScreenRect().center());
        EXPECT_FALSE(hint.activeSelf());
    }
    // So every building can be walked into on a landscape screen, the hint showing all the way.
    Platform::SetScreenSize(1280, 720);
    TutorialManager::ShowStage(true);
    ASSERT_TRUE(walk->EnterBuilding(eEntrance::Office));
}

TEST_F(TownTest, WithTapToWalkATapOnTheGroundWalksTheAvatarThere) {
    game.gameManager->SetTapToMove(true);
    App::RunHeadless(*scene, 70);  // past the pause after the spawn
    // Across the street, past a lamp post.
    Vec3 goal{7, 0, 4};
    Vec3 p = Camera::main()->WorldToScreenPoint(goal);
    // A quick tap, down and up again within one frame, as a touchpad taps.
    Input::SetMousePosition({p.x, p.y});
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(0, false);
    App::RunHeadless(*scene, 300);
    EXPECT_LT(std::hypot(Avatar().x - goal.x, Avatar().z - goal.z), 0.4f) << Avatar().x << "," << Avatar().z;
    // A tap on a plate inside a building stops the avatar on it, and the plate opens its dialog.
    ASSERT_TRUE(walk->EnterBuilding(eEntrance::Shop));
    App::RunHeadless(*scene, 70);
    const TownPlate& row = PlateRow(eUpgradePlate::Upgrades);
    Vec3 plate = game.gameManager->FloorPlates[static_cast<size_t>(row.value)]->transform().position();
    p = Camera::main()->WorldToScreenPoint(plate);
    walk->Tap({p.x, p.y});
    App::RunHeadless(*scene, 200);
    EXPECT_TRUE(Dialog(&UIController::UpgradesDlg)->activeSelf());
}

TEST_F(TownTest, TheFollowArrowPointsTheWayToTheGoalFromWhereverTheAvatarIs) {
    GameManager& gm = *game.gameManager;
    FollowArrowController* arrow = game.town.walker->Arrow.Get();
    ASSERT_NE(arrow, nullptr);
    auto at = [&](EntranceController* e) { return e->transform().position(); };
    Vec3 officeDoor = at(gm.Entrances[static_cast<size_t>(eEntrance::Office)]);
    // The office is the goal from inside the play building, as after the mountains plate: out first.
    ASSERT_TRUE(walk->EnterBuilding(eEntrance::Insurance));
    TutorialManager::Stage = static_cast<int>(eTutorialStage::GotoOffice);
    TutorialManager::ShowStage(true);
    EXPECT_EQ(arrow->Target(), at(game.town.exits[static_cast<size_t>(eEntrance::Insurance)]));
    // Out in the street the way leads to the office's door, not back to the room's exit.
    ASSERT_TRUE(walk->LeaveBuilding());
    EXPECT_EQ(arrow->Target(), officeDoor);
    // A detour into another building: the way out is its own exit, and after it the office again.
    ASSERT_TRUE(walk->EnterBuilding(eEntrance::Barbers));
    EXPECT_EQ(arrow->Target(), at(game.town.exits[static_cast<size_t>(eEntrance::Barbers)]));
    ASSERT_TRUE(walk->LeaveBuilding());
    EXPECT_EQ(arrow->Target(), officeDoor);
    // The goal reached, its arrow goes with the stage.
    ASSERT_TRUE(walk->EnterBuilding(eEntrance::Office));
    EXPECT_EQ(TutorialManager::Stage, static_cast<int>(eTutorialStage::ViewOffice));
    EXPECT_EQ(arrow->Target(), Vec3{});
}

TEST_F(TownTest, TheStartPlateStartsAJump) {
    ASSERT_TRUE(walk->StepOnPlate(eUpgradePlate::StartGame));
    EXPECT_TRUE(game.gameManager->IsWaiting());
    EXPECT_TRUE(game.drop.root->activeSelf());
    EXPECT_EQ(TutorialManager::Stage, 3);  // walked into the play building, stepped on the plate
    EXPECT_GT(walk->seconds(), 1.f);
}

TEST_F(TownTest, AGearTapDoesNotThrowAndNothingOfTheDropStaysInTown) {
    GameManager& gm = *game.gameManager;
    ASSERT_TRUE(walk->StepOnPlate(eUpgradePlate::StartGame));
    WaitForLaunch(*scene, game);
    walk->Tap(game.hud.settingsButton->gameObject().Get<RectTransform>()->GetScreenRect().center());
    EXPECT_TRUE(gm.IsWaiting());  // the settings opened; the crew stays on its platform
    game.hud.ui->BackFromSettingsPressed();
    Launch(*scene);
    EXPECT_FALSE(gm.IsWaiting());
    PlayUntilDropEnds(*scene, game);
    game.hud.ui->NextRoundPressed();
    App::RunHeadless(*scene, 2);
    EXPECT_FALSE(game.hud.ui->Instructions2.Get()->activeSelf());
    EXPECT_FALSE(game.hud.ui->Instructions.Get()->activeSelf());
    EXPECT_FALSE(game.hud.ui->SwitchPlayerButton.Get()->activeSelf());
    EXPECT_EQ(TutorialManager::Stage, 3);
}

TEST_F(TownTest, APickupPaysOnceAnHourOfOfflineEarnings) {
    GameManager& gm = *game.gameManager;
    PickupController& pickup = *game.town.pickups.front();
    App::RunHeadless(*scene, 2);
    EXPECT_FALSE(pickup.Shown());  // away for 10 to 59 seconds after the town is shown
    double before = gm.Coins();
    pickup.Collect(*game.town.walker);
    EXPECT_EQ(gm.Coins(), before);  // switched off: pays nothing
    App::RunHeadless(*scene, 60 * 61);
    ASSERT_TRUE(pickup.Shown());
    pickup.Collect(*game.town.walker);
    double paid = gm.Coins() - before;
    EXPECT_GT(paid, 0);
    pickup.Collect(*game.town.walker);  // the same touch again
    EXPECT_EQ(gm.Coins() - before, paid);
    EXPECT_FALSE(pickup.Shown());
}

TEST_F(TownTest, APickupCollectedAsOftenAsItsRespawnCountThenStaysAway) {
    GameManager& gm = *game.gameManager;
    PickupController& pickup = *game.town.pickups.front();
    pickup.RepawnCount = 3;
    pickup.LowerSpwanTime = 2;
    pickup.UpperSpwanTime = 2;  // an empty range waits the lower time
    pickup.gameObject().SetActive(false);
    pickup.gameObject().SetActive(true);
    EXPECT_EQ(pickup.AppearTimer(), 2.f);
    double before = gm.Coins();
    int paid = 0;
    for (int i = 0; i < 5; ++i) {
        App::RunHeadless(*scene, 130);
        if (pickup.Shown()) ++paid;
        pickup.Collect(*game.town.walker);
    }
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(pickup.RespawnTimes(), 3);
    EXPECT_GT(gm.Coins(), before);
}

GameObject* Child(GameObject& parent, const std::string& name) {
    for (Transform* c : parent.transform().children())
        if (c->gameObject().name() == name) return &c->gameObject();
    return nullptr;
}

// Where a solid box of the room stands, in the room's space (centre and half size).
struct Box {
    Vec3 centre, half;
    bool Holds(Vec3 p, float margin = 0) const {
        return std::fabs(p.x - centre.x) < half.x + margin && std::fabs(p.z - centre.z) < half.z + margin;
    }
};

Box SolidBox(GameObject& room, GameObject& g) {
    Vec3 centre = room.transform().InverseTransformPoint(g.transform().position());
    return {centre, g.Get<BoxCollider>()->size() * 0.5f};
}

// Each interior shows its model, laid out for the room its plates stand in: the model's walls are where
// the room's solid walls are, its low front wall with the exit's gap is on the camera's side, nothing it
// draws stands on a plate, on the spawn point or in the way out, and its furniture is solid to the walker.
TEST_F(TownTest, EachInteriorIsItsModelWithTheExitTowardsTheCameraAndThePlatesClear) {
    GameManager& gm = *game.gameManager;
    for (const TownDoor& door : TownDoors()) {
        SCOPED_TRACE(door.label);
        const std::string name = InteriorModel(door);
        ASSERT_FALSE(ModelCache::Get(name)->standIn);
        GameObject& room = *gm.InteriorViews[static_cast<size_t>(door.value)];
        GameObject* look = Child(room, name);
        ASSERT_NE(look, nullptr);
        std::vector<MeshFilter*> filters;
        look->GetAllInChildren(filters, true);
        std::vector<Vec3> drawn;
        for (MeshFilter* f : filters)
            for (Vec3 v : f->mesh()->vertices)
                drawn.push_back(room.transform().InverseTransformPoint(f->transform().TransformPoint(v)));
        ASSERT_FALSE(drawn.empty());
        Bounds b{drawn.front(), drawn.front()};
        for (Vec3 p : drawn) {
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
        }

        // The model's walls stand where the room's colliders are.
        Box back = SolidBox(room, *Child(room, "BackWall")), front = SolidBox(room, *Child(room, "FrontWall"));
        Box left = SolidBox(room, *Child(room, "LeftWall")), right = SolidBox(room, *Child(room, "RightWall"));
        EXPECT_NEAR(b.max.z, back.centre.z - back.half.z, 0.3f);
        EXPECT_NEAR(b.min.z, front.centre.z + front.half.z, 0.3f);
        EXPECT_NEAR(b.min.x, left.centre.x + left.half.x, 0.3f);
        EXPECT_NEAR(b.max.x, right.centre.x - right.half.x, 0.3f);

        float frontTop = 0, backTop = 0;
        for (Vec3 p : drawn) {
            bool betweenTheSideWalls = p.x > b.min.x + 0.5f && p.x < b.max.x - 0.5f;
            if (betweenTheSideWalls && p.z < b.min.z + 0.5f) frontTop = std::max(frontTop, p.y);
            if (betweenTheSideWalls && p.z > b.max.z - 0.5f) backTop = std::max(backTop, p.y);
            if (p.y < 0.05f) continue;  // the floor, the mats and rugs
            bool inTheWayOut = std::fabs(p.x - kExitDoor.x) < 0.9f && p.z < kExitDoor.z + 0.6f;
            EXPECT_FALSE(inTheWayOut) << p.x << ", " << p.y << ", " << p.z;
            Vec3 spawn = GameManager::kSpawnPoint;
            EXPECT_FALSE(std::hypot(p.x - spawn.x, p.z - spawn.z) < 0.8f) << p.x << ", " << p.z;
            for (const TownPlate& row : TownPlates()) {
                if (row.room != door.value) continue;
                EXPECT_FALSE((Box{row.position, {1.25f, 0, 1.25f}}.Holds(p))) << row.label << ": " << p.x << ", " << p.z;
            }
        }
        EXPECT_LT(frontTop, 1.f) << "the wall on the camera's side stays low";
        EXPECT_GT(backTop, 2.5f);

        // Every solid part of the model keeps the walker off, and none stands on a plate.
        const NavMesh& nav = game.town.surfaces[1 + static_cast<size_t>(door.value)]->navMesh();
        int solids = 0;
        for (Transform* c : room.transform().children()) {
            if (c->gameObject().name().rfind("Solid.", 0) != 0) continue;
            ++solids;
            Box box = SolidBox(room, c->gameObject());
            SCOPED_TRACE(c->gameObject().name());
            Vec3 hit;
            EXPECT_FALSE(nav.SamplePosition(room.transform().TransformPoint({box.centre.x, 0, box.centre.z}), 0.1f, hit));
            for (const TownPlate& row : TownPlates()) {
                if (row.room != door.value) continue;
                EXPECT_FALSE(box.Holds(row.position, 1.25f)) << row.label;
            }
        }
        EXPECT_GT(solids, 0);
    }
}

// Without the interior models (a damaged install) every room still stands: its floor and walls drawn, the
// back wall stops the walker, and the plates still open their dialogs.
TEST_F(TownTest, WithoutTheInteriorModelsTheRoomsStillStand) {
    namespace fs = std::filesystem;
    fs::create_directories(fresh->dir() / "assets" / "models");
    for (const auto& f : fs::directory_iterator(fs::path(ModelCache::AssetRoot()) / "models"))
        if (f.path().filename().string().rfind("interior_", 0) != 0)
            fs::copy_file(f.path(), fresh->dir() / "assets" / "models" / f.path().filename());
    const std::string saved = ModelCache::AssetRoot();
    ModelCache::SetAssetRoot((fresh->dir() / "assets").string());
    ModelCache::Clear();
    walk.reset();
    scene = std::make_unique<Scene>();
    game = BuildGame(*scene);
    App::HeadlessFrame(*scene);
    walk = std::make_unique<TownWalk>(*scene, game);

    for (const TownDoor& door : TownDoors()) {
        SCOPED_TRACE(door.label);
        GameObject& room = *game.gameManager->InteriorViews[static_cast<size_t>(door.value)];
        EXPECT_EQ(Child(room, InteriorModel(door)), nullptr);
        ASSERT_NE(Child(room, "Floor"), nullptr);
        EXPECT_NE(Child(room, "Floor")->Get<MeshRenderer>(), nullptr);
        EXPECT_NE(Child(room, "BackWall")->Get<MeshRenderer>(), nullptr);
    }
    ASSERT_TRUE(walk->EnterBuilding(eEntrance::Hospital));
    EXPECT_FALSE(walk->WalkTo({0, 0, 20}, [] { return false; }, 6.f));
    EXPECT_LT(Avatar().z, 11.f);
    EXPECT_GT(Avatar().z, 8.f);
    ASSERT_TRUE(walk->StepOff());
    EXPECT_TRUE(walk->StepOnPlate(eUpgradePlate::Hospital));
    EXPECT_TRUE(Dialog(&UIController::HospitalDlg)->activeSelf());

    walk.reset();
    scene.reset();
    ModelCache::Clear();
    ModelCache::SetAssetRoot(saved);
}

TEST_F(TownTest, TheNavMeshLeadsRoundTheBuildings) {
    NavMeshSurface& town = *game.town.surfaces.front();
    ASSERT_TRUE(town.navMesh().built());
    std::vector<Vec3> corners;
    const TownDoor& play = DoorRow(eEntrance::Insurance);
    const TownDoor& shop = DoorRow(eEntrance::Shop);
    // From behind the play building's corner to the shop's door: the path bends round the walls.
    ASSERT_TRUE(town.navMesh().CalculatePath({0, 0, 1}, {shop.position.x, 0, shop.position.z - shop.size.z * 0.5f - 0.6f},
                                             corners));
    for (Vec3 c : corners)
        for (const TownDoor& d : TownDoors()) {
            bool inside = std::fabs(c.x - d.position.x) < d.size.x * 0.5f && std::fabs(c.z - d.position.z) < d.size.z * 0.5f;
            EXPECT_FALSE(inside) << d.label;
        }
    (void)play;
}

}  // namespace
