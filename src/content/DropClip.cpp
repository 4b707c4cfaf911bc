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
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/crowd/DropReplay.h"
#include "game/ui/ClipSaver.h"
#include "game/ui/UIController.h"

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

bool RecordReplayClip(Scene& scene, GameScene& game, std::string& error) {
    ClipSaver* saver = game.hud.clipSaver;
    if (!saver || !game.hud.replaySaveClip || !game.replay) {
        error = "this game has no replay to record";
        return false;
    }
    if (saver->Busy()) {
        error = "a clip is being saved already";
        return false;
    }
    game.hud.replaySaveClip->onClick.Invoke();
    if (!saver->Recording()) {
        // The replay refused to start again from the launch; it says why.
        const std::string& why = game.replay->Message();
        error = "the replay could not start again from the launch" + (why.empty() ? "" : ": " + why);
        return false;
    }
    for (int frames = 0; frames < kMaxFramesPerDrop && saver->Recording(); ++frames) App::HeadlessFrame(scene);
    if (saver->Recording()) {
        saver->Cancel();
        error = "the replay did not end";
        return false;
    }
    saver->WaitUntilSaved();
    error = saver->LastError();
    return !saver->LastPath().empty();
}

namespace {

// The started game's first drop played to its end and paid, then its replay recorded. false and the reason
// in error when no clip came of it.
bool PlayAndClip(Scene& scene, GameScene& game, const ClipOptions& o, double& payout, std::string& error) {
    GameManager& gm = *game.gameManager;
    TownWalk walk(scene, game);
    walk.CloseDialogs();  // the offline earnings' offer of a save left for hours holds the avatar
    if (!walk.StepOnPlate(eUpgradePlate::StartGame)) {
        error = "the avatar could not walk onto the start plate";
        return false;
    }
    WaitForLaunch(scene, game);
    const double coins = gm.Coins();
    Launch(scene);
    PlayUntilDropEnds(scene, game);
    payout = gm.Coins() - coins;
    if (!gm.IsGameOver()) {
        error = "the drop did not end";
        return false;
    }
    if (ClipSaver* saver = game.hud.clipSaver) {
        saver->OutPath = o.out;
        saver->Settings.width = o.width;
        saver->Settings.height = o.height;
    }
    game.hud.ui->ReplayPressed();
    App::HeadlessFrame(scene);
    return RecordReplayClip(scene, game, error);
}

}  // namespace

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
    bool saved = false;
    int frames = 0, durationMs = 0;
    double renderMs = 0, encodeMs = 0, payout = 0;
    {
        Scene scene;
        GameScene game = StartHeadless(scene, o.seed);
        saved = PlayAndClip(scene, game, o, payout, error);
        if (const ClipSaver* saver = game.hud.clipSaver) {
            frames = saver->LastFrames();
            durationMs = saver->LastDurationMs();
            renderMs = saver->LastRenderMs();
            encodeMs = saver->LastEncodeMs();
        }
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
