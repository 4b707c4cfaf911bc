/*
 * Draws a scene in two steps: Collect walks the active objects and sorts their components into
 * draw lists, then Render hands those lists to the GL side with the camera and the statistics to
 * fill. The GL side is created by the first Render that has both a live context and a usable
 * camera, so collecting alone needs no GPU.
 */
#include "engine/render/Renderer.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneWalk.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlRenderer.h"

namespace ts {

Renderer::Renderer(Scene& scene) : scene_(scene) {}
// Defined here because destroying gl_ needs the complete GlRenderer type, which the header only
// declares.
Renderer::~Renderer() = default;

Renderer& Renderer::Of(Scene& scene) {
    if (Renderer* r = scene.GetSystem<Renderer>()) return *r;
    return scene.AddSystem<Renderer>(scene);
}

void Renderer::ReleaseGpu() { gl_.reset(); }

DrawLists Renderer::Collect(const Vec3* viewer) const {
    DrawLists out;
    ForEachActive(scene_, [&](GameObject& g) {
        for (auto& c : g.components()) {
            if (c->destroyed()) continue;
            Component* comp = c.get();
            if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
                auto* mf = g.Get<MeshFilter>();
                // Distance is measured to the object's position, not its bounds, and compared
                // squared: with a limit of 50, an object 40 away passes as 1600 <= 2500. A limit
                // of 0 or less means no limit.
                bool near = !viewer || mr->maxDrawDistance <= 0 ||
                            (g.transform().position() - *viewer).SqrLength() <= mr->maxDrawDistance * mr->maxDrawDistance;
                if (mr->enabled() && near && mf && mf->mesh() && !mf->mesh()->vertices.empty())
                    out.meshes.push_back({mr, mf->mesh(), mr->material});
            } else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(comp)) {
                if (sr->enabled() && sr->sharedMesh && !sr->sharedMesh->vertices.empty()) out.skinned.push_back(sr);
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
                if (ps->particleCount() > 0) out.particles.push_back(ps);
            } else if (auto* l = dynamic_cast<Light*>(comp)) {
                // The lists carry a single light: the first enabled one in hierarchy order.
                if (l->enabled() && !out.light) out.light = l;
            }
        }
    });
    return out;
}

bool Renderer::Render(int width, int height, Camera* camera, unsigned target) {
    auto start = std::chrono::steady_clock::now();
    // Cleared before the early returns, so a frame that fails does not show the previous frame's
    // numbers.
    stats_ = {};
    if (!GlContext::live()) {
        Log::Warn("Render called without a GL context; nothing drawn");
        return false;
    }
    if (!camera) camera = Camera::main();
    if (!camera || !camera->isActiveAndEnabled()) {
        // Warns once per stretch of frames without a camera; finding one arms the warning again.
        if (!warnedNoCamera_) Log::Warn("no active camera; the frame is left empty");
        warnedNoCamera_ = true;
        return false;
    }
    warnedNoCamera_ = false;
    // GL objects belong to the context they were made in, so a replaced context needs a new
    // GlRenderer.
    if (!gl_ || !gl_->BelongsToLiveContext()) gl_ = std::make_unique<GlRenderer>();
    if (!gl_->ready()) return false;
    Vec3 viewer = camera->transform().position();
    DrawLists lists = Collect(&viewer);
    stats_.prepareMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    gl_->Draw(lists, *camera, width, height, target, stats_);
    stats_.cpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return true;
}

}  // namespace ts
