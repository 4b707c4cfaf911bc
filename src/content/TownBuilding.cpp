#include "content/TownBuilding.h"

#include <string>

#include "content/TownPlaces.h"
#include "content/TownProps.h"
#include "content/TownViewBuilder.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ModelCache.h"
#include "game/town/EntranceController.h"
#include "game/town/UpgradePlateController.h"

namespace ts {

namespace {

using namespace TownProps;

constexpr Color kDoor = Color::FromRgb(0x6B4530);
constexpr Color kGlass = Color::FromRgb(0x9FD3F5);
constexpr Color kWhite = Color::FromRgb(0xFFFFFF);
constexpr Color kStep = Color::FromRgb(0xB9BEC4);
constexpr Color kFloorWood = Color::FromRgb(0xC8A27A);
constexpr Color kSignText = Color::FromRgb(0xFFF3C4);
constexpr float kRoomHalfWidth = 8.f;
constexpr float kPlateSize = 2.5f;
constexpr float kRoomBack = 11.f;
constexpr float kRoomFront = -2.f;

// A doorway's volume: the avatar walking into it is walking through the door.
EntranceController& Doorway(Scene& scene, GameObject& parent, eEntrance which, Vec3 centre, Vec3 arrowAt) {
    GameObject& g = scene.Create(std::string("Doorway") + std::to_string(static_cast<int>(which)), &parent);
    g.transform().SetLocalPosition(centre);
    g.Add<BoxCollider>(Vec3{2.f, 2.4f, 0.7f}).SetTrigger(true);
    auto& door = g.Add<EntranceController>();
    door.Entrance = which;
    door.Arrow.Reset(&GoalArrow(scene, parent, arrowAt));
    return door;
}

void StandInFacade(Scene& scene, GameObject& b, const TownDoor& d) {
    Vec3 s = d.size;
    float front = -s.z * 0.5f;
    Block(scene, b, "Roof", {0, s.y, 0}, {s.x + 0.6f, 0.5f, s.z + 0.6f}, d.roof, false);
    Block(scene, b, "RoofTop", {0, s.y + 0.5f, 0}, {s.x * 0.7f, 0.6f, s.z * 0.5f}, d.roof, false);
    Block(scene, b, "Door", {0, 0, front - 0.03f}, {2.f, 2.4f, 0.08f}, kDoor, false);
    for (float x : {-s.x * 0.3f, s.x * 0.3f}) {
        Block(scene, b, "WindowFrame", {x, 1.2f, front - 0.03f}, {1.7f, 1.5f, 0.06f}, kWhite, false);
        Block(scene, b, "Window", {x, 1.3f, front - 0.05f}, {1.4f, 1.2f, 0.06f}, kGlass, false);
    }
    GameObject& board =
        Block(scene, b, "SignBoard", {0, 2.65f, front - 0.08f}, {std::max(3.f, s.x * 0.6f), 0.8f, 0.1f}, d.roof, false);
    Label(board, d.label, {0, 0, -0.2f}, 0.55f, kSignText);
}

// Outside the room: the pavement its exit opens onto and grass all round, as in the town. The camera looks
// past the low front wall (and over the back wall from the far end of the room): it sees the ground
// there, never the sky.
void BuildGrounds(Scene& scene, GameObject& room) {
    constexpr float kAround = 120.f, kPavement = 5.f;
    const float outside = kRoomFront - 0.5f;
    Block(scene, room, "Grounds", {0, -0.1f, (kRoomBack + kRoomFront) * 0.5f}, {kAround, 0.05f, kAround}, kGrass, false);
    Block(scene, room, "Pavement", {0, -0.04f, outside - kPavement * 0.5f}, {2 * kRoomHalfWidth + 6, 0.03f, kPavement},
          kRoad, false);
    Block(scene, room, "Kerb", {0, -0.04f, outside - kPavement}, {2 * kRoomHalfWidth + 6, 0.05f, 0.2f}, kKerb, false);
}

GameObject& BuildPlate(Scene& scene, GameObject& room, const TownPlate& row, TownView& view) {
    GameObject& plate = scene.Create(std::string("Plate ") + row.label, &room);
    plate.transform().SetLocalPosition(row.position);
    if (ModelCache::Get("plate")->standIn) {
        Block(scene, plate, "Rim", {}, {kPlateSize, 0.1f, kPlateSize}, row.rim, false);
        Block(scene, plate, "Face", {0, 0.02f, 0}, {2.05f, 0.1f, 2.05f}, Color::FromRgb(0xF4F7FB), false);
        Block(scene, plate, "Mark", {0, 0.04f, 0}, {1.0f, 0.1f, 1.0f}, row.rim, false);
    } else {
        TownProps::Model(scene, plate, "plate", {}, {kPlateSize, 0.1f, kPlateSize}, row.rim);
    }
    // No wider than the plate: a long name neither runs into the next plate's nor off a narrow screen.
    Label(plate, row.label, {0, 0.15f, -1.7f}, 0.45f, kWhite, kPlateSize);
    TownProps::GroundBadge(scene, plate, row.icon, {0, 0.15f, 0}, 1.6f, row.rim);
    GameObject& volume = scene.Create("PlateVolume", &plate);
    volume.SetTag("upgrade");
    volume.transform().SetLocalPosition({0, 0.3f, 0});
    volume.Add<BoxCollider>(Vec3{2.3f, 0.6f, 2.3f}).SetTrigger(true);
    auto& controller = volume.Add<UpgradePlateController>();
    controller.UpgradeType = row.value;
    controller.CloseOnLeave = row.closeOnLeave;
    controller.Arrow.Reset(&GoalArrow(scene, plate, {0, 2.2f, 0}));
    view.plates[static_cast<size_t>(row.value)] = &controller;
    return plate;
}

// The room's floor and walls, solid; drawn only when the interior's model is missing (the model shows
// them otherwise, with its furniture).
void BuildRoomShell(Scene& scene, GameObject& room, const TownDoor& d, bool drawn) {
    const float w = kRoomHalfWidth, back = kRoomBack, front = kRoomFront;
    auto wall = [&](const char* name, Vec3 base, Vec3 size) -> GameObject& {
        return drawn ? Block(scene, room, name, base, size, d.wall, true) : Solid(scene, room, name, base, size);
    };
    Floor(scene, room, "Floor", {0, 0, (back + front) * 0.5f}, {2 * w, back - front}, kFloorWood, drawn);
    wall("BackWall", {0, 0, back + 0.25f}, {2 * w + 1, 3.5f, 0.5f});
    wall("LeftWall", {-w - 0.25f, 0, (back + front) * 0.5f}, {0.5f, 3.5f, back - front});
    wall("RightWall", {w + 0.25f, 0, (back + front) * 0.5f}, {0.5f, 3.5f, back - front});
    // The wall on the camera's side is low so the room stays in view; it stops the walker at full height.
    Solid(scene, room, "FrontWall", {0, 0, front - 0.25f}, {2 * w + 1, 3.5f, 0.5f});
    if (!drawn) return;
    Block(scene, room, "FrontWallLow", {0, 0, front - 0.25f}, {2 * w + 1, 0.6f, 0.5f}, d.wall, false);
    Block(scene, room, "Skirting", {0, 3.5f, back + 0.25f}, {2 * w + 1, 0.3f, 0.6f}, d.roof, false);
    Block(scene, room, "ExitMat", kExitDoor + Vec3{0, 0, 0.1f}, {2.2f, 0.03f, 1.2f}, kDoor, false);
    GameObject& sign = Block(scene, room, "RoomSign", {0, 2.4f, back}, {5, 0.8f, 0.1f}, d.roof, false);
    Label(sign, d.label, {0, 0, -0.2f}, 0.5f, kSignText);
}

}  // namespace

EntranceController& BuildBuilding(Scene& scene, GameObject& town, const TownDoor& d) {
    GameObject& b = scene.Create(d.model, &town);
    b.transform().SetLocalPosition(d.position);
    Vec3 s = d.size;
    float front = -s.z * 0.5f;
    // The model's door faces +z; the town's doors face the street at -z.
    GameObject& look = TownProps::Model(scene, b, d.model, {}, s, d.wall);
    look.transform().SetLocalRotation(Quat::AngleAxis(180, Vec3::Up()));
    if (ModelCache::Get(d.model)->standIn) StandInFacade(scene, b, d);
    GameObject& body = scene.Create("BuildingCollider", &b);
    body.transform().SetLocalPosition({0, s.y * 0.5f, 0});
    body.Add<BoxCollider>(s);
    // The building's name is on the sign over its door, the model's own (or the stand-in's board).
    // A low step up to the door: the avatar walks up it.
    Block(scene, b, "DoorStep", {0, 0, front - 0.6f}, {3.f, 0.15f, 1.2f}, kStep, true);
    return Doorway(scene, b, d.value, {0, 1.35f, front - 0.35f}, {0, 3.6f, front - 0.6f});
}

std::string InteriorModel(const TownDoor& d) {
    // The building's model is "building_<name>", its interior's "interior_<name>".
    return "interior_" + std::string(d.model).substr(std::string("building_").size());
}

GameObject& BuildInterior(Scene& scene, GameObject& hub, const TownDoor& d, TownView& view) {
    const std::string interior = InteriorModel(d);
    GameObject& room = scene.Create(interior, &hub);
    bool modelled = !ModelCache::Get(interior)->standIn;
    BuildRoomShell(scene, room, d, !modelled);
    BuildGrounds(scene, room);
    if (modelled) {
        // The model's origin is the middle of its floor; its exit faces the camera, as the room's does.
        Vec3 centre{0, 0, (kRoomBack + kRoomFront) * 0.5f};
        TownProps::Model(scene, room, interior, centre, {}, d.wall);
        ModelSolids(scene, room, interior, centre);
    }
    for (const TownPlate& row : TownPlates())
        if (row.room == d.value) BuildPlate(scene, room, row, view);
    EntranceController& exit =
        Doorway(scene, room, eEntrance::Exit, kExitDoor + Vec3{0, 1.2f, 0}, kExitDoor + Vec3{0, 2.8f, 0.4f});
    Label(exit.gameObject(), "EXIT", {0, 0.6f, 0.6f}, 0.4f, kWhite);
    view.exits.push_back(&exit);
    room.SetActive(false);
    return room;
}

}  // namespace ts
