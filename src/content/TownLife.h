#pragma once
// What lives in the town: animals in their paddock, townspeople on their walks, a neighbour on a bench,
// and the cash pickups.
#include <vector>

namespace ts {

class GameObject;
class PickupController;
class Scene;

void BuildTownLife(Scene& scene, GameObject& town, GameObject& avatar);
std::vector<PickupController*> BuildCashPickups(Scene& scene, GameObject& town);

}  // namespace ts
