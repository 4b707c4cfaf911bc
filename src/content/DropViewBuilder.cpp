#include "content/DropViewBuilder.h"

#include <cmath>

#include "content/BonusBlockTemplates.h"
#include "content/CrewMemberTemplate.h"
#include "content/DropScenery.h"
#include "content/MountainLook.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "game/crowd/BoundaryController.h"
#include "game/behaviours/OrbitCameraController.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/FinishLineController.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/SideController.h"
#include "game/crowd/SwipeController.h"
#include "game/mountain/BonusBlockGenerator.h"
#include "game/mountain/MountainGenerator.h"
#include "game/mountain/PowerupController.h"
#include "game/behaviours/SpinController.h"

namespace ts {

namespace {

constexpr int kPowerups = 4;
// The landing field is 30 pads of 12 across; the ground and its walls frame it with room to spare.
constexpr float kFieldHalf = 192.f;
constexpr float kWallHeight = 80.f;

std::shared_ptr<Material> Plain(const char* name, Color c) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = c;
    return m;
}

GameObject& Box(Scene& scene, const char* name, GameObject& parent, Vec3 localPos, Vec3 size,
                const std::shared_ptr<Material>& material) {
    GameObject& g = scene.Create(name, &parent);
    g.transform().SetLocalPosition(localPos);
    g.Add<BoxCollider>(size);
    if (material) {
        g.Add<MeshFilter>(Primitives::Cube(size));
        g.Add<MeshRenderer>(material);
    }
    return g;
}

struct LandingGround {
    GameObject* base;
    GameObject* field;
    GameObject* finishLine;
};

LandingGround BuildLandingGround(Scene& scene, GameObject& root) {
    GameObject& base = scene.Create("MountainBase", &root);
    auto ground = Plain("landing ground", {0.45f, 0.40f, 0.33f});
    // The top of the ground is the base's plane, where the pads stand; members falling between pads land on it.
    Box(scene, "LandingGround", base, {0, -2, 0}, {kFieldHalf * 2 + 40, 4, kFieldHalf * 2 + 40}, ground).SetTag("Floor");
    auto wall = Plain("landing wall", {0.38f, 0.34f, 0.30f});
    for (int side = -1; side <= 1; side += 2) {
        float at = side * (kFieldHalf + 10);
        Box(scene, side < 0 ? "SideLeft" : "SideRight", base, {at, kWallHeight / 2, 0}, {4, kWallHeight, kFieldHalf * 2 + 40},
            wall)
            .SetTag("Floor");
        Box(scene, side < 0 ? "SideBack" : "SideFront", base, {0, kWallHeight / 2, at}, {kFieldHalf * 2 + 40, kWallHeight, 4},
            wall)
            .SetTag("Floor");
    }
    GameObject& field = scene.Create("BonusField", &base);
    GameObject& finish = scene.Create("FinishLine", &base);
    finish.transform().SetLocalPosition({0, 40, 0});
    finish.Add<BoxCollider>(Vec3{kFieldHalf * 2, 2, kFieldHalf * 2}).SetTrigger(true);
    // The arch marks the line on the ground below it, across the middle of the field.
    GameObject& arch = AddModelLook(scene, base, "finish_line", {24, 1, 1});
    arch.transform().SetLocalScale({3, 3, 3});
    return {&base, &field, &finish};
}

GameObject& BuildPowerup(Scene& scene, GameObject& parent, int index) {
    // The power-up object stays at the origin (each game puts it back there); its look and its trigger sit
    // at an offset along the crew's fall, set whenever a tunnel is generated.
    GameObject& p = scene.Create("Powerup" + std::to_string(index), &parent);
    p.Add<SphereCollider>(7.f).SetTrigger(true);
    p.Add<PowerupController>();
    GameObject& orb = scene.Create("Orb", &p);
    AddModelLook(scene, orb, "powerup", {5, 5, 5});
    // A slow tumble catches the eye without pulling it from the crew.
    auto& spin = orb.Add<SpinController>();
    spin.XAxisSpeed = 0.6f;
    spin.YAxisSpeed = 1.4f;
    return p;
}

// Power-ups hang in the upper tunnel on the arc a crew thrown from the screen centre flies: up off the
// platform, back down past the rim about a hundred units further in, and on down the tube.
void PlacePowerups(const std::vector<GameObject*>& powerups) {
    float r = MountainGenerator::Current().MaxRadius;
    for (size_t i = 0; i < powerups.size(); ++i) {
        float k = static_cast<float>(i);
        Vec3 at{-3.f, -40.f - 45.f * k, r - 107.f - 9.f * k};
        if (auto* c = powerups[i]->Get<SphereCollider>()) c->SetCenter(at);
        if (Transform* orb = powerups[i]->transform().GetChild(0)) orb->SetLocalPosition(at);
    }
}

void ApplyMountainLook(MountainGenerator& gen, MeshRenderer& renderer, DropScenery& scenery) {
    renderer.material = TunnelMaterial(gen.CurrentMaterial);
    if (gen.mesh()) {
        PaintTunnelWall(*gen.mesh());
        ApplyDropScenery(scenery, gen.CurrentMaterial, *gen.mesh());
    }
}

// The crew, its launch tap and its camera, and the scene behaviours that report to the crew.
void BuildCrowd(Scene& scene, DropView& v) {
    GameObject& holder = scene.Create("CrowdController", v.root);
    auto& crowd = holder.Add<PlayerController>();
    crowd.CrowdParent.Reset(v.crowd);
    crowd.CrowdDisabledParent.Reset(v.crowdParked);
    crowd.CharacterTemplates = {[](Scene& s, GameObject& parent) -> GameObject& { return CreateCrewMember(s, parent, 0); }};
    crowd.Mountain.Reset(v.generator);
    v.crowdController = &crowd;

    auto& cam = v.cameraRig->Add<CameraController>();
    cam.Crowd.Reset(&crowd);
    crowd.Camera.Reset(&cam);
    v.camera = &cam;

    v.swipe = &holder.Add<SwipeController>();
    v.boundary->Add<BoundaryController>().Crowd.Reset(&crowd);
    auto& finish = v.finishLine->Add<FinishLineController>();
    finish.Crowd.Reset(&crowd);
    crowd.FinishLine.Reset(&finish);
    for (const char* name : {"SideLeft", "SideRight"}) {
        for (Transform* t : v.base->transform().children()) {
            if (t->gameObject().name() != name) continue;
            auto& side = t->gameObject().Add<SideController>();
            side.LeftSide = std::string(name) == "SideLeft";
            side.Crowd.Reset(&crowd);
        }
    }
}

}  // namespace

DropView BuildDropView(Scene& scene) {
    DropView v;
    GameObject& root = scene.Create("DropView");
    v.root = &root;

    GameObject& sun = scene.Create("Sun", &root);
    // From high on the crew's front left, so faces on the platform are lit and shadows fall behind them.
    sun.transform().SetEulerAngles({55, 210, 0});
    sun.Add<Light>();

    GameObject& tunnel = scene.Create("Tunnel", &root);
    tunnel.SetTag("Floor");
    v.tunnel = &tunnel;
    tunnel.Add<MeshFilter>();
    auto& tunnelRenderer = tunnel.Add<MeshRenderer>();
    auto& collider = tunnel.Add<MeshCollider>();
    // The tunnel is seen from inside: its triangles face the inside, the mountain is behind them.
    collider.SetSolidBehind(true);
    auto& bonus = tunnel.Add<BonusBlockGenerator>();
    bonus.BonusTemplates = MakeBonusBlockTemplates();
    auto& gen = tunnel.Add<MountainGenerator>();
    v.generator = &gen;

    LandingGround landing = BuildLandingGround(scene, root);
    v.base = landing.base;
    v.finishLine = landing.finishLine;
    bonus.Parent.Reset(landing.field);
    gen.BaseObject.Reset(v.base);

    GameObject& kill = scene.Create("KillFloor", &root);
    kill.Add<BoxCollider>(Vec3{8000, 20, 8000});
    gen.BoundaryObject.Reset(&kill);
    v.boundary = &kill;

    GameObject& platform = scene.Create("StartPlatform", &root);
    platform.transform().SetPosition({0, 27.65f, MountainGenerator::Current().MaxRadius - 0.5f});
    Box(scene, "Deck", platform, {0, -0.25f, -4}, {14, 0.5f, 14}, nullptr);
    AddModelLook(scene, platform, "start_platform", {14, 0.1f, 14}).transform().SetLocalPosition({0, 0, -4});
    v.startPlatform = &platform;

    v.crowd = &scene.Create("Crowd", &root);
    v.crowdParked = &scene.Create("CrowdDisabled", &root);
    v.effects = &scene.Create("WorldEffects", &root);

    GameObject& pickups = scene.Create("Powerups", &root);
    for (int i = 0; i < kPowerups; ++i) v.powerups.push_back(&BuildPowerup(scene, pickups, i));

    GameObject& rig = scene.Create("MainCamera", &root);
    rig.SetTag("MainCamera");
    auto& cam = rig.Add<Camera>();
    cam.farClipPlane = 5000.f;
    cam.nearClipPlane = 0.3f;
    v.cameraRig = &rig;

    // Tagged like the follow camera: it is the main one while the follow camera's lens is off.
    GameObject& orbit = scene.Create("ReplayOrbitCamera", &root);
    orbit.SetTag("MainCamera");
    auto& orbitLens = orbit.Add<Camera>();
    orbitLens.farClipPlane = cam.farClipPlane;
    orbitLens.nearClipPlane = cam.nearClipPlane;
    v.orbitCamera = &orbit.Add<OrbitCameraController>();
    orbit.SetActive(false);

    BuildCrowd(scene, v);

    auto scenery = std::make_shared<DropScenery>(BuildDropScenery(scene, root));
    scenery->camera = &cam;
    auto powerups = v.powerups;
    gen.OnGenerated = [&collider, &tunnelRenderer, powerups, scenery](MountainGenerator& g) {
        collider.SetMesh(g.mesh());
        ApplyMountainLook(g, tunnelRenderer, *scenery);
        PlacePowerups(powerups);
    };
    return v;
}

}  // namespace ts
