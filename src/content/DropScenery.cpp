#include "content/DropScenery.h"

#include "content/ModelLibrary.h"
#include "content/MountainLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "game/behaviours/SkyController.h"

namespace ts {

namespace {
constexpr float kSkyRadius = 4200.f;  // inside the drop camera's far plane

std::shared_ptr<Material> SkyMaterial() {
    static const auto m = [] {
        auto mat = std::make_shared<Material>();
        mat->name = "sky";
        mat->vertexColors = true;
        mat->unlit = true;
        mat->fog = false;
        mat->castShadows = false;
        mat->receiveShadows = false;
        return mat;
    }();
    return m;
}

// Horizon colour from a little below the horizon up to a tenth of the way, then on to the zenith.
void PaintSky(Mesh& dome, Color horizon, Color zenith) {
    for (size_t i = 0; i < dome.vertices.size(); ++i) {
        float up = dome.vertices[i].y / kSkyRadius;
        float t = Clamp01((up - 0.05f) / 0.6f);
        dome.colors[i] = Lerp(horizon, zenith, t * (2.f - t));
    }
    dome.MarkChanged();
}

// Gives the peaks their own copies of their materials and returns the "Tint" ones, recoloured per
// mountain. Kilometres off, far outside the shadow's reach, they need not be drawn into the shadow map.
std::vector<std::shared_ptr<Material>> OwnMaterials(GameObject& model) {
    std::vector<std::shared_ptr<Material>> tints;
    std::vector<MeshRenderer*> renderers;
    model.GetAllInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
        if (!r->material) continue;
        r->material = std::make_shared<Material>(*r->material);
        r->material->castShadows = false;
        if (r->material->name.rfind("Tint", 0) == 0) tints.push_back(r->material);
    }
    return tints;
}
}  // namespace

GameObject& AddModelLook(Scene& scene, GameObject& parent, const char* name, Vec3 standInSize) {
    return ModelLibrary::Spawn(scene, parent, name, {1, 1, 1, 1}, standInSize);
}

DropScenery BuildDropScenery(Scene& scene, GameObject& root) {
    DropScenery s;
    GameObject& sky = scene.Create("Sky", &root);
    sky.Add<MeshFilter>(Primitives::Sphere(kSkyRadius, 16, 24, {1, 1, 1, 1}));
    sky.Add<MeshRenderer>(SkyMaterial());
    sky.Add<SkyController>();
    s.sky = &sky;
    GameObject& peaksHolder = scene.Create("DistantPeaks", &root);
    s.peaks = &AddModelLook(scene, peaksHolder, "peaks", {1, 1, 1});
    s.peakTints = OwnMaterials(*s.peaks);
    return s;
}

void ApplyDropScenery(DropScenery& s, int mountain, const Mesh& tunnel) {
    const MountainLook& look = LookOfMountain(mountain);
    RenderSettings::fog = true;
    RenderSettings::fogColor = look.fog;
    RenderSettings::fogStartDistance = 80.f;
    RenderSettings::fogEndDistance = 3800.f;
    RenderSettings::ambientLight = {0.50f, 0.53f, 0.60f, 1};
    if (s.sky)
        if (auto* f = s.sky->Get<MeshFilter>(); f && f->mesh()) PaintSky(*f->mesh(), look.fog, look.Zenith());
    if (s.camera) s.camera->backgroundColor = look.fog;
    if (!s.peaks || tunnel.vertices.empty()) return;
    // The ring of peaks stands round the whole mountain, its foot at the landing ground, its tops well
    // above the start so they frame the sky from the platform too.
    Bounds b = tunnel.CalculateBounds();
    float height = b.max.y - b.min.y;
    float scale = std::max(1.f, height / 420.f);
    Transform& t = s.peaks->transform().parent() ? *s.peaks->transform().parent() : s.peaks->transform();
    t.SetPosition({b.Center().x, b.min.y, b.Center().z});
    t.SetLocalScale({scale, scale, scale});
    for (auto& m : s.peakTints) m->color = look.RockTint();
}

}  // namespace ts
