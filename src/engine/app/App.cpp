/*
 * Runs a scene frame by frame, either headless at a fixed step or in a window by a steady clock,
 * and renders single pictures offscreen. RunWindowed measures the time between frame starts and
 * hands it to WindowedFrame, then Pace sleeps off what is left of the frame. Window frames and
 * pictures share DrawLabelsAndUi, so both get the same labels and UI. The pending screenshot,
 * render stats and frame time are static and so common to all callers.
 */
#include "engine/app/App.h"

#include <epoxy/gl.h>

#include <chrono>
#include <thread>

#include "engine/app/ImGuiLayer.h"
#include "engine/app/Platform.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LabelOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/ui/UIRenderer.h"

namespace ts {

namespace {
double Now() {
    using namespace std::chrono;
    // The steady clock does not follow changes of the system time, so differences never turn
    // negative. Only differences mean anything; the starting point is arbitrary.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int App::HeadlessFrame(Scene& scene) {
    int steps = scene.Frame(kHeadlessDelta);
    // Input is closed after the scene has run, in the same order as in a windowed frame.
    Input::EndFrame();
    return steps;
}

int App::RunHeadless(Scene& scene, int frames) {
    Platform::SetHeadless(true);
    int n = 0;
    for (; n < frames; ++n) HeadlessFrame(scene);
    return n;
}

int App::RunHeadless(Scene& scene, const std::function<bool()>& done, int maxFrames) {
    Platform::SetHeadless(true);
    int n = 0;
    while (n < maxFrames) {
        HeadlessFrame(scene);
        ++n;
        // Tested after the frame, so one frame runs even if done() is already true. An empty done
        // runs all maxFrames.
        if (done && done()) break;
    }
    return n;
}

void App::WindowedFrame(Scene& scene, Window& window, float delta, const WindowedRun& run) {
    double start = Now();
    window.PollEvents();
    scene.Frame(delta);
    Renderer::Of(scene).Render(window.drawableWidth(), window.drawableHeight());
    stats_ = Renderer::Of(scene).stats();
    DrawOverlay(scene, window, run);
    // Must happen before the swap, after which the back buffer's contents are undefined. The path
    // is cleared even if writing fails, so each request gets one attempt.
    if (!pendingScreenshot_.empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        Bitmap img = ReadFramebuffer(window.drawableWidth(), window.drawableHeight());
        if (img.WritePng(pendingScreenshot_)) Log::Info("screenshot written to {}", pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    window.Swap();
    Input::EndFrame();
    // Includes any wait inside the swap, but not the sleep in Pace.
    frameMs_ = (Now() - start) * 1000.0;
}

void App::DrawOverlay(Scene& scene, Window& window, const WindowedRun& run) {
    // Without an ImGui layer the labels and the scene's UI are left out, and only the caller's
    // overlay is drawn.
    if (!run.imgui) {
        if (run.overlay) run.overlay();
        return;
    }
    run.imgui->BeginFrame();
    DrawLabelsAndUi(scene, Camera::main(), static_cast<float>(window.drawableHeight()), run.imgui->font());
    if (run.overlay) run.overlay();
    run.imgui->EndFrame();
}

void App::DrawLabelsAndUi(Scene& scene, const Camera* camera, float screenHeight, ImFont* font) {
    if (camera) LabelOverlay::Draw(TextLabel3D::CollectVisible(scene, *camera), screenHeight, font);
    UIRenderer::Draw(scene, font);
}

void App::DrawUiOffscreen(Scene& scene, const Camera* camera, unsigned framebuffer, int width, int height) {
    ImGuiLayer* imgui = ImGuiLayer::active();
    if (!imgui) {
        // Told once per process, since pictures may be taken many times a second.
        static bool told = false;
        if (!told) Log::Warn("pictures are taken without the UI: no ImGui layer is running");
        told = true;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // A picture shows what the window would: the world's labels (signs, name tags) under the UI.
    imgui->DrawOffscreen(width, height, [&] {
        // The labels need a camera to be projected through, so a null one falls back to the main
        // camera.
        DrawLabelsAndUi(scene, camera ? camera : Camera::main(), static_cast<float>(height), imgui->font());
    });
}

void App::Pace(double frameStart, const Window& window) {
    int target = Platform::targetFrameRate();
    // Without vsync and without a target, 60 keeps an idle game from spinning a core.
    if (target <= 0) {
        // With vsync the swap already does the waiting. A target above zero is paced even then.
        if (window.vsync()) return;
        target = 60;
    }
    double period = 1.0 / target;
    // At a target of 60 the period is about 16.7 ms, so a frame that took 10 ms sleeps 6.7 ms. A
    // rest of half a millisecond or less is not slept, as a sleep can easily overshoot by that
    // much.
    double left = period - (Now() - frameStart);
    if (left > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

int App::RunWindowed(Scene& scene, Window& window, const WindowedRun& run) {
    Platform::SetHeadless(false);
    int frames = 0;
    double last = Now();
    while (!window.closeRequested() && (run.maxFrames < 0 || frames < run.maxFrames)) {
        if (run.keepGoing && !run.keepGoing()) break;
        double start = Now();
        // Measured from start to start, so the sleep in Pace counts as game time.
        float delta = static_cast<float>(start - last);
        last = start;
        // The first frame has no earlier one to measure from and its delta would be almost zero,
        // so it gets the fixed step.
        WindowedFrame(scene, window, frames == 0 ? kHeadlessDelta : delta, run);
        ++frames;
        Pace(start, window);
    }
    return frames;
}

Bitmap App::RenderToBitmap(Scene& scene, int width, int height, Camera* camera) {
    if (!GlContext::live()) {
        Log::Error("cannot render a picture: no GL context");
        return {};
    }
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        Log::Error("cannot render a picture of {}x{}: the size is out of range", width, height);
        return {};
    }
    RenderTarget target;
    if (!target.Ensure(width, height)) return {};
    // The screen size is shared with the window. Nothing returns between here and the restore
    // below, so a failed render puts it back too.
    int savedW = Platform::screenWidth(), savedH = Platform::screenHeight();
    Platform::SetScreenSize(width, height);
    bool ok = Renderer::Of(scene).Render(width, height, camera, target.framebuffer());
    stats_ = Renderer::Of(scene).stats();
    if (ok) DrawUiOffscreen(scene, camera, target.framebuffer(), width, height);
    Bitmap img;
    if (ok) {
        // Bound again for reading, so the result does not depend on what the UI drawing left
        // bound.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer());
        img = ReadFramebuffer(width, height);
    } else {
        Log::Error("cannot render a picture: nothing to draw with (no camera?)");
    }
    // Later drawing goes to the window again, as target goes out of scope on return.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Platform::SetScreenSize(savedW, savedH);
    return img;
}

bool App::RenderToPng(Scene& scene, const std::string& path, int width, int height, Camera* camera) {
    Bitmap img = RenderToBitmap(scene, width, height, camera);
    // An empty picture means failure. Nothing is opened for writing then, so a file already at
    // path stays as it was.
    if (img.empty()) {
        Log::Error("{} is not written", path);
        return false;
    }
    return img.Write(path);
}

}  // namespace ts
