// Render cost on this machine's GL (llvmpipe under Xvfb or the offscreen driver): CPU time spent in
// Renderer::Render, the whole frame with the GPU finished, and draw calls, for a scene of 900 cubes plus
// 2 or 100 eleven-part rigidly skinned dolls whose bones move every frame, at each quality level.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>

#include "engine/app/Platform.h"
#include "engine/app/Window.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace ts;

namespace {

// The window, and the GL context with it, is made on the first call and shared by all runs. A
// failed creation is kept too: later calls return null without another try.
Window* TheWindow() {
    static std::unique_ptr<Window> w = [] {
        WindowConfig cfg;
        // With vsync on, Swap could wait for the display and the frame time would show its refresh
        // rate.
        cfg.vsync = false;
        return Window::Create(cfg);
    }();
    return w.get();
}

struct BenchScene {
    Scene scene;
    // The bones of all dolls in one list, eleven per doll, pointing into objects that scene owns.
    std::vector<Transform*> bones;

    explicit BenchScene(int dolls) {
        GameObject& cam = scene.Create("Camera");
        cam.SetTag(Camera::kMainTag);
        cam.transform().SetPosition({0, 25, -45});
        // From (0, 25, -45) this direction leads to the origin, near the middle of the block
        // field.
        cam.transform().SetRotation(Quat::LookRotation(Vec3{0, -25, 45}));
        cam.Add<Camera>();
        GameObject& sun = scene.Create("Sun");
        sun.transform().SetRotation(Quat::Euler(50, 30, 0));
        sun.Add<Light>();

        auto cube = Primitives::Cube({0.9f, 0.9f, 0.9f});
        auto blockMat = std::make_shared<Material>(Color{0.9f, 0.6f, 0.1f, 1});
        for (int i = 0; i < 900; ++i) {
            GameObject& g = scene.Create("Block");
            // A grid of 30 by 30 at 1 unit: block 47 lands at x 17 - 15 = 2 and z 1 - 15 = -14.
            // Cubes 0.9 wide leave gaps of 0.1.
            g.transform().SetPosition({static_cast<float>(i % 30) - 15.f, 0, static_cast<float>(i / 30) - 15.f});
            g.Add<MeshFilter>(cube);
            g.Add<MeshRenderer>(blockMat);
        }
        auto dollMat = std::make_shared<Material>();
        dollMat->vertexColors = true;
        for (int d = 0; d < dolls; ++d) AddDoll(d, dollMat);
        GameObject& fx = scene.Create("Sparks");
        fx.transform().SetPosition({0, 3, 0});
        fx.Add<ParticleSystem>().Emit(200);
    }

    void AddDoll(int d, const std::shared_ptr<Material>& mat) {
        GameObject& root = scene.Create("Doll");
        root.transform().SetPosition({static_cast<float>(d % 10) * 2.f - 9.f, 2, static_cast<float>(d / 10) * 2.f - 9.f});
        auto mesh = std::make_shared<Mesh>();
        std::vector<Transform*> own;
        // Box b is placed at its bone's rest position and carries b as its bone index, so own has
        // to keep this order for SetBones. Part 7 sits at x 0, y 0.6.
        for (int b = 0; b < 11; ++b) {
            GameObject& bone = scene.Create("Part", &root);
            Vec3 local{0.3f * static_cast<float>(b % 3) - 0.3f, 0.3f * static_cast<float>(b / 3), 0};
            bone.transform().SetLocalPosition(local);
            own.push_back(&bone.transform());
            Primitives::AppendBox(*mesh, local, {0.25f, 0.25f, 0.25f}, {0.9f, 0.8f, 0.7f, 1}, static_cast<uint8_t>(b));
        }
        auto& skin = root.Add<SkinnedMeshRenderer>();
        skin.sharedMesh = mesh;
        skin.material = mat;
        skin.SetBones(own);
        bones.insert(bones.end(), own.begin(), own.end());
    }

    // The angle is set from the frame number, not added up: bone 5 stands at 35 degrees in frame
    // 10. Every bone turns on every frame, so no pose carries over from the one before.
    void Animate(int frame) {
        for (size_t i = 0; i < bones.size(); ++i)
            bones[i]->SetLocalRotation(Quat::Euler(0, static_cast<float>(frame * 3 + static_cast<int>(i)), 0));
    }
};

void BM_Render(benchmark::State& state) {
    Window* w = TheWindow();
    if (!w) {
        state.SkipWithError("no GL window");
        return;
    }
    Platform::SetQualityLevel(static_cast<int>(state.range(1)));
    BenchScene s(static_cast<int>(state.range(0)));
    Renderer& r = Renderer::Of(s.scene);
    int frame = 0;
    double cpuMs = 0, prepareMs = 0;
    for (auto _ : state) {
        s.Animate(frame++);
        r.Render(w->drawableWidth(), w->drawableHeight());
        // Without this wait the GPU's work could run on past the iteration that asked for it.
        glFinish();
        cpuMs += r.stats().cpuMs;
        prepareMs += r.stats().prepareMs;
        w->Swap();
    }
    // These three counts are those of the last frame rendered, while the two times below are
    // averages over all frames.
    state.counters["draw_calls"] = r.stats().drawCalls;
    state.counters["shadow_calls"] = r.stats().shadowDrawCalls;
    state.counters["triangles"] = r.stats().triangles;
    double frames = frame > 0 ? frame : 1;
    state.counters["render_ms"] = cpuMs / frames;
    state.counters["prepare_ms"] = prepareMs / frames;
    Platform::SetQualityLevel(2);
}

}  // namespace

// The first two runs differ only in the number of dolls, the last three only in the quality level.
BENCHMARK(BM_Render)->ArgNames({"dolls", "quality"})->Args({2, 2})->Args({100, 2})->Args({100, 1})->Args({100, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
