#include "content/TownViewBuilder.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace ts {

TownView BuildTownView(Scene& scene) {
    TownView v;
    GameObject& hub = scene.Create("UpgradesView");
    v.root = &hub;
    GameObject& town = scene.Create("TownView", &hub);
    v.town = &town;

    GameObject& ground = scene.Create("Ground", &town);
    ground.transform().SetLocalPosition({0, -0.5f, 0});
    ground.Add<BoxCollider>(Vec3{120, 1, 120});
    ground.Add<MeshFilter>(Primitives::Cube({120, 1, 120}));
    auto grass = std::make_shared<Material>();
    grass->name = "town ground";
    grass->color = {0.42f, 0.68f, 0.36f};
    ground.Add<MeshRenderer>(grass);

    GameObject& sun = scene.Create("TownSun", &hub);
    sun.transform().SetEulerAngles({50, -35, 0});
    sun.Add<Light>();

    GameObject& cam = scene.Create("TownCamera", &hub);
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 14, -16});
    cam.transform().SetRotation(Quat::LookRotation(Vec3{0, 0, 1} - Vec3{0, 14, -16}));
    cam.Add<Camera>().farClipPlane = 1000.f;
    v.camera = &cam;
    return v;
}

}  // namespace ts
