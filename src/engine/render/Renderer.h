#pragma once
// The forward renderer of a scene. The app calls Render after scene.Frame; nothing in the simulation
// depends on it, and it touches the GPU only inside Render, so a headless scene never needs one.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/DrawLists.h"
#include "engine/render/RenderStats.h"

namespace ts {

class Scene;
class Camera;
class GlRenderer;

class Renderer : public SceneSystem {
public:
    explicit Renderer(Scene& scene);
    ~Renderer() override;

    // The scene's renderer, added on first use.
    static Renderer& Of(Scene& scene);

    // Draws what camera (Camera::main() when null) sees into framebuffer target (0 is the window) of
    // width × height pixels. Needs a current GL context; false when there is none or no camera.
    bool Render(int width, int height, Camera* camera = nullptr, unsigned target = 0);
    const RenderStats& stats() const { return stats_; }
    // Frees the GPU objects now, while the context is still current.
    void ReleaseGpu();

    // What an active camera at viewer would draw (no viewer: everything, whatever its draw distance).
    DrawLists Collect(const Vec3* viewer = nullptr) const;

private:
    Scene& scene_;
    std::unique_ptr<GlRenderer> gl_;
    RenderStats stats_;
    bool warnedNoCamera_ = false;
};

}  // namespace ts
