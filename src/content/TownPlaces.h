#pragma once
// Every floor plate and doorway of the town hub, one row each: a new plate or building is one row here
// (and its model). The town builder lays them out from these rows and the game keeps its plate and
// doorway lists from them.
#include <array>

#include "engine/core/Math.h"
#include "game/core/TutorialManager.h"
#include "game/core/eUpgradePlate.h"

namespace ts {

class GameManager;
class UIController;

struct TownPlate {
    eUpgradePlate value;
    eEntrance room;  // the interior it stands in
    Vec3 position;   // in the room, on the floor
    const char* label;
    const char* icon;  // the HUD icon drawn on the plate
    Color rim;
    // What stepping on (true) and off (false) does.
    void (*open)(GameManager& game, UIController& hud, bool show);
    bool closeOnLeave;
    eTutorialStage stage;  // the tutorial stage whose goal it is, Max when none
};

struct TownDoor {
    eEntrance value;
    const char* model;  // the building's model; the interior's is "interior_" + the part after "building_"
    const char* label;  // the sign over the door
    Vec3 position;      // base centre of the building; its door is on the -z face
    Vec3 size;
    Color wall, roof;
    eTutorialStage stage;
};

const std::array<TownPlate, 10>& TownPlates();
const std::array<TownDoor, 5>& TownDoors();
// The row of a value; a value outside the table gives the first row.
const TownPlate& PlateRow(eUpgradePlate value);
const TownDoor& DoorRow(eEntrance value);

// Where an interior's way out stands: behind the spawn point, clear of a walker standing there.
constexpr Vec3 kExitDoor{0, 0, -1.6f};

}  // namespace ts
