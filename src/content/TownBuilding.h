#pragma once
// A building of the town with its doorway, and its interior with the plates that stand in it and its
// way out.
#include <string>

namespace ts {

class EntranceController;
class GameObject;
class Scene;
struct TownDoor;
struct TownView;

// The name of a building's interior model.
std::string InteriorModel(const TownDoor& door);
EntranceController& BuildBuilding(Scene& scene, GameObject& town, const TownDoor& door);
// The room, hidden; its plates and exit are added to the view's lists.
GameObject& BuildInterior(Scene& scene, GameObject& hub, const TownDoor& door, TownView& view);

}  // namespace ts
