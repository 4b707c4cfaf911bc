#pragma once
// The main loop. Windowed: events, one scene frame, render, overlay, screenshot, swap, end of input frame,
// then sleep to honour Platform::targetFrameRate when vsync does not already. Headless: fixed 1/60 s
// frames as fast as possible, with no window and no GPU.
#include <functional>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderStats.h"

struct ImFont;

namespace ts {

class Scene;
class Window;
class Camera;
class ImGuiLayer;

struct WindowedRun {
    std::function<bool()> keepGoing;  // checked before every frame; empty runs until the window closes
    std::function<void()> overlay;    // drawn last each frame, inside the ImGui frame when there is one
    ImGuiLayer* imgui = nullptr;      // when set: an ImGui frame with the 3D labels, the scene's UI, overlay
    int maxFrames = -1;               // negative: no limit
};

class App {
public:
    static constexpr float kHeadlessDelta = 1.f / 60.f;

    static int RunHeadless(Scene& scene, int frames);
    // Until done() is true (checked after each frame) or maxFrames have run; returns the frames run.
    static int RunHeadless(Scene& scene, const std::function<bool()>& done, int maxFrames);
    // One headless frame; returns the physics steps it ran.
    static int HeadlessFrame(Scene& scene);

    // Returns the number of frames run.
    static int RunWindowed(Scene& scene, Window& window, const WindowedRun& run = {});
    // One windowed frame of delta seconds (the loop's body, for tests and custom loops).
    static void WindowedFrame(Scene& scene, Window& window, float delta, const WindowedRun& run = {});

    // Written from the back buffer at the end of the next windowed frame, before the swap.
    static void TakeScreenshot(std::string path) { pendingScreenshot_ = std::move(path); }
    static bool screenshotPending() { return !pendingScreenshot_.empty(); }
    // Renders the scene now at width × height into an offscreen target and reads it back (empty, and a log
    // line, when it cannot). Needs a current GL context (a hidden window will do). The screen size reads
    // width × height while it renders; the world's labels and the UI are drawn over it, as a window's frame
    // draws them, when an ImGuiLayer runs on that window.
    static Bitmap RenderToBitmap(Scene& scene, int width, int height, Camera* camera = nullptr);
    // RenderToBitmap, written to path: PNG or JPEG by its extension.
    static bool RenderToPng(Scene& scene, const std::string& path, int width, int height, Camera* camera = nullptr);

    static const RenderStats& lastStats() { return stats_; }
    static double lastFrameMs() { return frameMs_; }

private:
    static void Pace(double frameStartSeconds, const Window& window);
    static void DrawOverlay(Scene& scene, Window& window, const WindowedRun& run);
    // The world's labels projected through camera (none without one), then the scene's UI over them: the
    // same drawing for a window's frame and for a picture.
    static void DrawLabelsAndUi(Scene& scene, const Camera* camera, float screenHeight, ImFont* font);
    static void DrawUiOffscreen(Scene& scene, const Camera* camera, unsigned framebuffer, int width, int height);
    static inline std::string pendingScreenshot_;
    static inline RenderStats stats_;
    static inline double frameMs_ = 0;
};

}  // namespace ts
