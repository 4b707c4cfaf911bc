#pragma once
// What the crew flies past: a sky dome from the mountain's fog colour at the horizon to its sky overhead,
// a ring of distant snowy peaks round the mountain, and the models of the start platform, the finish
// line and the power-ups. Recoloured and re-placed for each mountain as its tunnel is generated.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace ts {

class Camera;
class GameObject;
class Material;
class Mesh;
class Scene;

struct DropScenery {
    GameObject* sky = nullptr;
    GameObject* peaks = nullptr;
    Camera* camera = nullptr;  // the drop's: its clear colour is the horizon's
    std::vector<std::shared_ptr<Material>> peakTints;
};

DropScenery BuildDropScenery(Scene& scene, GameObject& root);
// Sky, fog and peaks for the mountain of that index around its freshly generated tunnel.
void ApplyDropScenery(DropScenery& scenery, int mountain, const Mesh& tunnel);
// The model of name standing under parent in place of a plain look (a box the size given, if missing).
GameObject& AddModelLook(Scene& scene, GameObject& parent, const char* name, Vec3 standInSize);

}  // namespace ts
