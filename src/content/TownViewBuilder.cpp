/*
 * Creates the hub's game objects in a fixed order and gathers pointers to them in a TownView.
 * Ground, border and dressing come first, then a building and an interior for each row of the door
 * table, then sun, camera, avatar and town life. The walkable surfaces come last, because they are
 * measured from what has already been placed. Helpers hand back their objects by return value or
 * through the view passed to them, so later steps depend on slots that earlier ones filled.
 */
#include "content/TownViewBuilder.h"

#include <cmath>
#include <string>

#include "content/TownBuilding.h"
#include "content/TownLife.h"
#include "content/TownPlaces.h"
#include "content/ModelLibrary.h"
#include "content/TownProps.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ModelCache.h"
#include "game/core/GameManager.h"
#include "game/town/EntranceController.h"
#include "game/town/FollowArrowController.h"
#include "game/town/UpgradePlateController.h"
#include "game/town/UpgradesPlayerController.h"

namespace ts {

namespace {

using namespace TownProps;

constexpr float kFence = 34.f;  // the town's fence runs round at this distance from the middle
constexpr Color kFarGrass = Color::FromRgb(0x6DB65C);
constexpr Color kPlaza = Color::FromRgb(0xD8CBB0);
constexpr Color kArrow = Color::FromRgb(0xF28C28);

// The flat layers overlap, so their tops sit at different heights to keep them from flickering:
// meadow -0.01, floor 0, street and plaza 0.02, door paths 0.025, kerbs 0.04. Keep the gaps when
// adding a layer. The blocks are drawn without collision, so nobody trips on a kerb.
void BuildGround(Scene& scene, GameObject& town) {
    // Walkable inside the fence; beyond it grass and trees to the horizon.
    Floor(scene, town, "Ground", {0, 0, 0}, {2 * kFence + 4, 2 * kFence + 4}, kGrass);
    Block(scene, town, "Meadow", {0, -0.06f, 0}, {400, 0.05f, 400}, kFarGrass, false);
    Block(scene, town, "MainStreet", {0, 0, 5}, {2 * kFence, 0.02f, 4}, kRoad, false);
    Block(scene, town, "KerbNorth", {0, 0, 7.1f}, {2 * kFence, 0.04f, 0.2f}, kKerb, false);
    Block(scene, town, "KerbSouth", {0, 0, 2.9f}, {2 * kFence, 0.04f, 0.2f}, kKerb, false);
    Block(scene, town, "Plaza", {0, 0, -2}, {10, 0.02f, 10}, kPlaza, false);
    Block(scene, town, "SouthPath", {0, 0, -18}, {3, 0.02f, 22}, kRoad, false);
    for (const TownDoor& d : TownDoors()) {
        // A path runs from the street's edge at z = 7 to the building's front. A building at z =
        // 15 that is 6 deep has its front at 12, giving a path 5 long centred on z = 9.5. A front
        // at or below z = 7 gets no path.
        float front = d.position.z - d.size.z * 0.5f;
        float len = front - 7.f;
        if (len > 0) Block(scene, town, "Path", {d.position.x, 0, 7 + len * 0.5f}, {2.4f, 0.025f, len}, kRoad, false);
    }
}

void BuildBorder(Scene& scene, GameObject& town) {
    const float f = kFence;
    Fence(scene, town, {-f, 0, -f}, {f, 0, -f});
    Fence(scene, town, {-f, 0, f}, {f, 0, f});
    Fence(scene, town, {-f, 0, -f}, {-f, 0, f});
    Fence(scene, town, {f, 0, -f}, {f, 0, f});
    // Woods beyond the fence fill the view to the horizon.
    for (int ring = 0; ring < 4; ++ring)
        for (int i = 0; i < 36; ++i) {
            // Trees stand 10 degrees apart, and each ring is turned 5 degrees further than the
            // last, so neighbouring rings do not line up.
            float a = (i + 0.5f * ring) * (2 * kPi / 36);
            // The sines stand in for random numbers: distances vary by 2 and heights between 3 and
            // 6, yet every build gives the same woods.
            float r = f + 4 + ring * 6 + 2.f * std::sin(i * 2.3f);
            Tree(scene, town, {r * std::sin(a), 0, r * std::cos(a)}, 4.5f + 1.5f * std::sin(i * 1.7f + ring), false);
        }
}

void BuildDressing(Scene& scene, GameObject& town) {
    const Vec3 trees[] = {{-30, 0, -28}, {-26, 0, -12}, {-30, 0, 0},   {30, 0, 24},  {-8, 0, -26},
                          {6, 0, -30},   {-20, 0, 26},  {20, 0, 28},   {-30, 0, 22}, {-14, 0, -22},
                          {-4, 0, 27},   {4, 0, 28},    {-17, 0, -4},  {30, 0, -2}};
    for (Vec3 t : trees) Tree(scene, town, t, 5.f, true);
    Bench(scene, town, {-4.5f, 0, -5}, 180);
    Bench(scene, town, {4.5f, 0, -5}, 180);
    for (float x : {-16.f, -6.f, 6.f, 16.f}) Lamp(scene, town, {x, 0, 2.4f});
    // A flower bed in the plaza, walked round.
    Block(scene, town, "FlowerBed", {0, 0, -3.5f}, {2.5f, 0.4f, 2.5f}, Color::FromRgb(0x8A5A3B), true);
    // Starts at 0.4, the height of the bed, so the flowers rest on its top; the bed alone does the
    // blocking.
    Block(scene, town, "Flowers", {0, 0.4f, -3.5f}, {2.1f, 0.25f, 2.1f}, Color::FromRgb(0xF2B5A0), false);
}

// Returns the avatar and also sets the view's walker and followArrow. It hangs under the hub, not
// the town, so switching the town object off does not switch the avatar off.
GameObject& BuildAvatar(Scene& scene, GameObject& hub, TownView& v) {
    GameObject& avatar = scene.Create("Player", &hub);
    avatar.SetTag("Player");
    avatar.transform().SetPosition(GameManager::kSpawnPoint);
    CharacterController::AddTo(avatar, UpgradesPlayerController::kRadius, UpgradesPlayerController::kHeight);
    avatar.Add<NavMeshAgent>();
    GameObject& model = Person(scene, avatar, "avatar", {}, Color::FromRgb(0xF28C28));
    model.SetName("PlayerModel");
    auto& walker = avatar.Add<UpgradesPlayerController>();
    walker.PlayerModel.Reset(&model);

    // The follow arrow lies at the avatar's feet, pointing along the ground.
    GameObject& arrow = scene.Create("FollowArrow", &hub);
    if (!ModelCache::Get("arrow_ground")->standIn) {
        ModelLibrary::Spawn(scene, arrow, "arrow_ground");
    } else {
        Block(scene, arrow, "Shaft", {0, 0, 1.0f}, {0.22f, 0.04f, 0.9f}, kArrow, false);
        Block(scene, arrow, "Head", {0, 0, 1.55f}, {0.55f, 0.04f, 0.25f}, kArrow, false);
        Block(scene, arrow, "Tip", {0, 0, 1.75f}, {0.25f, 0.04f, 0.18f}, kArrow, false);
    }
    auto& follow = arrow.Add<FollowArrowController>();
    // The arrow is the avatar's sibling, not its child, so it has to be told whom to follow.
    follow.Parent.Reset(&avatar);
    arrow.SetActive(false);
    walker.Arrow.Reset(&follow);
    v.walker = &walker;
    v.followArrow = &follow;
    return avatar;
}

GameObject& BuildCamera(Scene& scene, GameObject& hub) {
    GameObject& cam = scene.Create("TownCamera", &hub);
    cam.SetTag("MainCamera");
    // Above and behind the walker, looking down at it along the walker's camera offset.
    Vec3 offset{0, 12, -6};
    cam.transform().SetPosition(GameManager::kSpawnPoint + offset);
    // Looking back along the offset aims the camera at the spawn point, about 63 degrees below the
    // horizontal (12 down for 6 forward).
    cam.transform().SetRotation(Quat::LookRotation(-offset));
    auto& camera = cam.Add<Camera>();
    camera.farClipPlane = 400.f;
    camera.backgroundColor = Color::FromRgb(0xDDF2FF);
    return cam;
}

}  // namespace

TownView BuildTownView(Scene& scene) {
    TownView v;
    GameObject& hub = scene.Create("UpgradesView");
    v.root = &hub;
    GameObject& town = scene.Create("TownView", &hub);
    v.town = &town;
    // Both lists get their full size up front, so slots can be set by enum value in whatever order
    // the rows come; a slot nobody fills stays null.
    v.plates.assign(TownPlates().size(), nullptr);
    v.entrances.assign(static_cast<size_t>(eEntrance::Exit) + 1, nullptr);

    BuildGround(scene, town);
    BuildBorder(scene, town);
    BuildDressing(scene, town);
    for (const TownDoor& d : TownDoors()) {
        v.entrances[static_cast<size_t>(d.value)] = &BuildBuilding(scene, town, d);
        GameObject& room = BuildInterior(scene, hub, d, v);
        v.interiors[static_cast<size_t>(d.value)] = &room;
    }
    // Needs at least one exit, which the interiors built above must have added to the view. The
    // single Exit slot holds the first room's way out; the others are reached through exits.
    v.entrances[static_cast<size_t>(eEntrance::Exit)] = v.exits.front();

    GameObject& sun = scene.Create("TownSun", &hub);
    sun.transform().SetEulerAngles({50, -35, 0});
    sun.Add<Light>();
    v.camera = &BuildCamera(scene, hub);
    v.avatar = &BuildAvatar(scene, hub, v);
    // Takes the avatar, so it cannot move above BuildAvatar.
    BuildTownLife(scene, town, *v.avatar);
    v.pickups = BuildCashPickups(scene, town);

    // The walkable areas, measured once at load: the town and each room.
    v.surfaces.push_back(&town.Add<NavMeshSurface>());
    // Every interior slot is dereferenced, so the door table must have a row for each of the five.
    // The town's surface stays at index 0, with the rooms after it by eEntrance value.
    for (GameObject* room : v.interiors) v.surfaces.push_back(&room->Add<NavMeshSurface>());
    for (NavMeshSurface* s : v.surfaces) {
        // The cell size has to be set before the build that uses it.
        s->settings.cellSize = 0.25f;
        s->BuildNavMesh();
    }
    return v;
}

}  // namespace ts
