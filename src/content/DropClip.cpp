#include "content/DropClip.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "content/GameBuilder.h"
#include "content/HeadlessPlay.h"
#include "content/TownWalk.h"
#include "engine/app/App.h"
#include "engine/app/ImGuiLayer.h"
#include "engine/app/Platform.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/core/GameManager.h"

namespace ts {

namespace {
// A path as a JSON string; bytes that are not UTF-8 become U+FFFD rather than an exception.
std::string JsonString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

std::string ClipPathProblem(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return "the clip needs a file name";
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".webp") return "a clip is a .webp file, not \"" + path + "\"";
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "\"" + path + "\" is a folder";
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return "the folder \"" + folder.string() + "\" does not exist";
    if (::access(folder.c_str(), W_OK) != 0) return "the folder \"" + folder.string() + "\" cannot be written to";
    return "";
}

bool RecordDrop(GameScene& game, ClipRecorder& clip, const std::function<void()>& advance) {
    const double start = Time::unscaledTime;
    double endedAt = -1;
    if (!clip.Capture(0)) return clip.full();
    for (int frames = 0; frames < kMaxFramesPerDrop; ++frames) {
        advance();
        const double t = Time::unscaledTime - start;
        if (!clip.Capture(t)) return clip.full();
        if (!game.gameManager->IsGameOver()) continue;
        if (endedAt < 0) endedAt = t;
        if (t - endedAt >= kClipTailSeconds) break;
    }
    return true;
}

int RunClip(const ClipOptions& o, std::ostream& out) {
    if (std::string problem = ClipPathProblem(o.out); !problem.empty()) {
        std::cerr << "tumblestack: --out: " << problem << "\n";
        return 2;
    }
    // The hidden window keeps the game's own screen size, so the drop plays exactly as autoplay plays it; only
    // the pictures are rendered (and the HUD laid out) at the clip's size.
    WindowConfig config;
    config.hidden = true;
    std::string error;
    auto window = Window::Create(config, &error);
    if (!window) {
        std::cerr << "tumblestack: a clip is rendered with OpenGL 3.3 and none could be had: " << error << "\n";
        return 1;
    }
    auto imgui = ImGuiLayer::Create(*window);
    Platform::SetHeadless(true);
    Random::InitState(o.seed);
    ClipRecorder::Settings settings;
    settings.width = o.width;
    settings.height = o.height;
    bool recorded = false, saved = false;
    double renderMs = 0, encodeMs = 0;
    int frames = 0, durationMs = 0;
    double payout = 0;
    {
        Scene scene;
        GameScene game = BuildGame(scene);
        GameManager& gm = *game.gameManager;
        App::HeadlessFrame(scene);  // the first frame loads the save
        TownWalk walk(scene, game);
        if (!walk.StepOnPlate(eUpgradePlate::StartGame)) {
            std::cerr << "tumblestack: the avatar could not walk onto the start plate\n";
            Renderer::Of(scene).ReleaseGpu();
            return 1;
        }
        WaitForLaunch(scene, game);
        const double coins = gm.Coins();
        Launch(scene);
        ClipRecorder clip(scene, settings);
        recorded = RecordDrop(game, clip, [&scene] { App::HeadlessFrame(scene); });
        if (recorded) saved = clip.Save(o.out);
        renderMs = clip.renderMs();
        encodeMs = clip.encodeMs();
        if (!recorded || !saved) error = clip.error();
        frames = clip.frames();
        durationMs = clip.durationMs();
        // The drop goes on to its end, so a save that was played in gets its payout as in a game.
        PlayUntilDropEnds(scene, game);
        payout = gm.Coins() - coins;
        scene.BroadcastApplicationQuit();
        Renderer::Of(scene).ReleaseGpu();
    }
    if (!saved) {
        std::cerr << "tumblestack: could not write the clip " << o.out << ": " << error << "\n";
        return 1;
    }
    std::error_code ec;
    auto bytes = std::filesystem::file_size(o.out, ec);
    out << "{\"clip\":" << JsonString(o.out) << ",\"width\":" << o.width << ",\"height\":" << o.height
        << ",\"frames\":" << frames << ",\"duration_ms\":" << durationMs << ",\"bytes\":" << (ec ? 0 : bytes)
        << ",\"render_ms\":" << static_cast<long long>(renderMs)
        << ",\"encode_ms\":" << static_cast<long long>(encodeMs) << ",\"payout\":" << payout << ",\"seed\":" << o.seed
        << "}" << std::endl;
    return 0;
}

}  // namespace ts
