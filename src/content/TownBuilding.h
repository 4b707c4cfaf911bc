#pragma once
// A building of the town with its doorway, and its interior with the plates that stand in it and its
// way out.
namespace ts {

class EntranceController;
class GameObject;
class Scene;
struct TownDoor;
struct TownView;

EntranceController& BuildBuilding(Scene& scene, GameObject& town, const TownDoor& door);
// The room, hidden; its plates and exit are added to the view's lists.
GameObject& BuildInterior(Scene& scene, GameObject& hub, const TownDoor& door, TownView& view);

}  // namespace ts
