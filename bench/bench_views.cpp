// What each view of the real game costs to draw on this machine's GL (llvmpipe under Xvfb or the
// offscreen driver) at a quality level: mean and p95 frame time (render + GPU finished), draw calls and
// triangles; the drop with a crew of 100. Also the time to load every model in assets/models and the
// size of assets/. Usage: bench_views [quality] [crew] [WxH] [view ...] (no views: all of them)
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "content/GameBuilder.h"
#include "content/ModelLibrary.h"
#include "content/PlayWindowed.h"
#include "engine/app/App.h"
#include "engine/app/ImGuiLayer.h"
#include "engine/app/Platform.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/ModelCache.h"
#include "engine/render/Renderer.h"
#include "game/core/GameManager.h"

using namespace ts;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// With the error-code constructor a folder that can't be opened gives an empty range, so the
// result is 0 and not an exception.
uintmax_t FolderBytes(const std::filesystem::path& dir) {
    uintmax_t total = 0;
    std::error_code ec;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file(ec)) total += e.file_size(ec);
    return total;
}

// Builds a new game on an empty store, plays it to the view and times repeated renders of that
// moment. It needs a current GL context and at least one frame, since the mean divides by the
// number of times taken and the percentile indexes into them.
void MeasureView(const char* view, Window& window, int crew, int frames) {
    auto dir = std::filesystem::temp_directory_path() / "tumblestack-bench-views";
    // A run that was cut short can leave its store behind, and loading that would change what is
    // measured.
    std::filesystem::remove_all(dir);
    Prefs::Open((dir / "prefs.sqlite").string());
    // Views are measured one after another in one process, so class-level state and the random
    // sequence must be put back before each game is built.
    GameManager::ResetClassState();
    Random::InitState(1);
    Scene scene;
    GameScene game = BuildGame(scene);
    App::HeadlessFrame(scene);
    game.gameManager->SetStartBods(crew);
    PlayToView(view, scene, game);
    Renderer& r = Renderer::Of(scene);
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        r.Render(window.drawableWidth(), window.drawableHeight());
        // GL calls may return before the drawing is done. Waiting here makes the time cover the
        // rendering itself and not just the queueing of commands.
        glFinish();
        times.push_back(Ms(t0, Clock::now()));
        // The swap comes after the time is taken, so presenting the image isn't counted.
        window.Swap();
    }
    // Sorting makes the percentile a plain index: with 60 frames it is 60 * 95 / 100 = 57, the
    // 58th fastest, with two slower frames above it.
    std::sort(times.begin(), times.end());
    double mean = 0;
    for (double t : times) mean += t;
    mean /= static_cast<double>(times.size());
    // Read once after the loop, so these figures aren't averaged over the frames as the mean is.
    const RenderStats& s = r.stats();
    std::printf("%-10s frame %6.2f ms (p95 %6.2f, cpu %6.2f, prepare %5.2f)  draw calls %3d (shadow %3d)  "
                "triangles %7d (shadow %7d)  skinned %3d (coarse %3d, culled %3d)\n",
                view, mean, times[times.size() * 95 / 100], s.cpuMs, s.prepareMs, s.drawCalls, s.shadowDrawCalls,
                s.triangles, s.shadowTriangles, s.skinnedRenderers, s.skinnedCoarse, s.culled);
    // The GPU objects must go while the window's context still exists, and the store is closed
    // before its folder is deleted.
    r.ReleaseGpu();
    Prefs::Close();
    std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    int quality = argc > 1 ? std::atoi(argv[1]) : 2;
    int crew = argc > 2 ? std::atoi(argv[2]) : 100;
    int w = 540, h = 960;
    // A part that doesn't parse keeps its default: "800" alone gives 800x960, and text with no
    // leading number leaves 540x960.
    if (argc > 3) std::sscanf(argv[3], "%dx%d", &w, &h);
    Log::Init("", true);

    // Starting from an empty cache makes the figures below cover real loads. Preload runs first,
    // then the loop asks for each .glb in the folder by its name without the extension.
    ModelCache::Clear();
    auto t0 = Clock::now();
    ModelLibrary::Preload();
    for (auto& e : std::filesystem::directory_iterator(ModelCache::AssetRoot() + "/models"))
        if (e.path().extension() == ".glb") ModelCache::Get(e.path().stem().string());
    std::printf("models: %zu loaded in %.1f ms (wall %.1f ms); assets/ %.2f MB\n", ModelCache::loadedCount(),
                ModelCache::loadMs(), Ms(t0, Clock::now()),
                static_cast<double>(FolderBytes(ModelCache::AssetRoot())) / (1024.0 * 1024.0));

    WindowConfig cfg;
    cfg.width = w;
    cfg.height = h;
    // With vsync on, swaps could wait for the display and slow the whole run.
    cfg.vsync = false;
    auto window = Window::Create(cfg);
    if (!window) {
        std::fprintf(stderr, "bench_views: no GL window\n");
        return 1;
    }
    // Declared after the window, so it is destroyed first, while the window it was created on
    // still exists.
    auto imgui = ImGuiLayer::Create(*window);
    Platform::SetScreenSize(w, h);
    Platform::SetQualityLevel(quality);
    std::printf("quality %d, %dx%d, crew %d\n", quality, w, h, crew);
    // View names start at argv[4]. The min keeps the start within the array: with argc 2 both ends
    // are argv + 2 and the list is empty, which selects the full set.
    std::vector<std::string> views(argv + std::min(argc, 4), argv + argc);
    if (views.empty()) views = ScreenshotViews();
    for (const std::string& view : views) {
        // Names are checked as their turn comes, so views listed before an unknown one have
        // already been measured and printed.
        if (std::find(ScreenshotViews().begin(), ScreenshotViews().end(), view) == ScreenshotViews().end()) {
            std::fprintf(stderr, "bench_views: no view %s\n", view.c_str());
            return 2;
        }
        MeasureView(view.c_str(), *window, crew, 60);
    }
    return 0;
}
