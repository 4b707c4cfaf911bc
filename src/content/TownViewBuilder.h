#pragma once
// The town hub: the outdoor town the walker stands on, the five building interiors, their plates and
// doorways from the table of town places, town life and the cash pickups.
#include <array>
#include <vector>

namespace ts {

class EntranceController;
class FollowArrowController;
class GameManager;
class GameObject;
class NavMeshSurface;
class PickupController;
class Scene;
class UIController;
class UpgradePlateController;
class UpgradesPlayerController;

struct TownView {
    GameObject* root = nullptr;  // the whole hub
    GameObject* town = nullptr;  // the outdoor area
    GameObject* camera = nullptr;
    std::array<GameObject*, 5> interiors{};  // by eEntrance value
    GameObject* avatar = nullptr;
    UpgradesPlayerController* walker = nullptr;
    FollowArrowController* followArrow = nullptr;
    std::vector<UpgradePlateController*> plates;  // by eUpgradePlate value
    std::vector<EntranceController*> entrances;   // by eEntrance value, Exit last (the way out of every interior)
    std::vector<EntranceController*> exits;       // each interior's way out, by eEntrance value
    std::vector<NavMeshSurface*> surfaces;        // the town's and each interior's
    std::vector<PickupController*> pickups;
};

TownView BuildTownView(Scene& scene);
// Hands the plates, doorways and the walker to the game and the HUD, and the tutorial's arrows to them.
void WireTownView(TownView& town, GameManager& game, UIController* hud);

}  // namespace ts
