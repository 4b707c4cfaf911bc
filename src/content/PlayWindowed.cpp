#include "content/PlayWindowed.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "content/GameBuilder.h"
#include "content/HeadlessPlay.h"
#include "content/TownPlaces.h"
#include "content/TownWalk.h"
#include "game/behaviours/OrbitCameraController.h"
#include "game/core/GameManager.h"
#include "game/crowd/DropReplay.h"
#include "game/town/EntranceController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/audio/AudioDevice.h"
#include "engine/app/App.h"
#include "engine/app/ImGuiLayer.h"
#include "engine/app/Platform.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/ui/ReplayScreenController.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {

std::unique_ptr<Window> OpenWindow(WindowConfig config) {
    std::string error;
    auto window = Window::Create(config, &error);
    if (!window) {
        std::cerr << "tumblestack: cannot open a window: " << error << "\n"
                  << "  (a desktop session with OpenGL 3.3 is needed; `tumblestack autoplay` plays without one)\n";
    }
    return window;
}

// Typed text goes to the focused text field; minimising the window pauses the game, and the pause saves it.
void WatchWindow(Window& window, Scene& scene) {
    auto previous = window.onEvent;
    window.onEvent = [&scene, previous](const SDL_Event& e) {
        if (previous) previous(e);
        if (e.type == SDL_TEXTINPUT) UISystem::Of(scene).ApplyTextInput(e.text.text);
        if (e.type != SDL_WINDOWEVENT) return;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) scene.BroadcastApplicationPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) scene.BroadcastApplicationPause(false);
    };
}

}  // namespace

const std::vector<std::string>& ScreenshotViews() {
    static const std::vector<std::string> views = {"town",           "street",             "interior-office",
                                                   "interior-shop",  "interior-insurance", "interior-barbers",
                                                   "interior-hospital", "launch",          "crew",
                                                   "drop",           "roundover",          "settings",
                                                   "replay",         "replay-ended"};
    return views;
}

namespace {
// A close look at the first few members waiting on the platform, from in front of them.
void FrameCrew(GameScene& game) {
    GameObject* crowd = game.drop.crowd;
    Transform* cam = game.drop.cameraRig ? &game.drop.cameraRig->transform() : nullptr;
    if (!crowd || !cam || crowd->transform().childCount() == 0) return;
    Vec3 centre{};
    int n = std::min(crowd->transform().childCount(), 4);
    for (int i = 0; i < n; ++i) centre += crowd->transform().GetChild(i)->position();
    centre = centre / static_cast<float>(n) + Vec3{0, 1.1f, 0};
    // Members face their local -z.
    const Transform& first = *crowd->transform().GetChild(0);
    Vec3 front = first.TransformDirection({0, 0, -1}), side = first.TransformDirection({1, 0, 0});
    Vec3 eye = centre + front * 3.4f + side * 1.0f + Vec3{0, 0.5f, 0};
    cam->SetPosition(eye);
    cam->SetRotation(Quat::LookRotation(centre - eye));
}
}  // namespace

void PlayToView(const std::string& view, Scene& scene, GameScene& game) {
    App::HeadlessFrame(scene);
    TownWalk walk(scene, game);
    if (view == "town") {
        // A few steps towards the play building the tutorial points at, so its door and arrow are in view.
        Vec3 door = game.town.entrances[static_cast<size_t>(eEntrance::Insurance)]->transform().position();
        double until = Time::time + 2.6;
        walk.WalkTo(door, [until] { return Time::time >= until; });
        App::RunHeadless(scene, 20);
        return;
    }
    if (view == "street") {
        // The buildings' fronts from across the main street, signs and all: the walker's camera looks down
        // on the doors and never shows a sign whole. The HUD would cover the roofs.
        App::RunHeadless(scene, 20);
        if (GameObject* cam = game.town.camera) {
            Vec3 eye{0, 8, -18}, at{0, 2.5f, 12};
            cam->transform().SetPosition(eye);
            cam->transform().SetRotation(Quat::LookRotation(at - eye));
        }
        if (game.hud.root) game.hud.root->SetActive(false);
        return;
    }
    for (const TownDoor& d : TownDoors())
        if (view == std::string("interior-") + (std::string(d.model).substr(std::string("building_").size()))) {
            walk.EnterBuilding(d.value);
            App::RunHeadless(scene, 70);  // past the pause after the door
            return;
        }
    if (view == "settings") {
        App::RunHeadless(scene, 20);
        game.hud.ui->SettingsButtonPressed();
        App::HeadlessFrame(scene);
        return;
    }
    StartRound(scene, game);
    if (view == "launch") return;
    if (view == "crew") {
        App::RunHeadless(scene, 40);  // the crew stands and fidgets
        FrameCrew(game);
        // A close look at the people themselves: the HUD's prompts would cover them on a wide screen.
        if (game.hud.root) game.hud.root->SetActive(false);
        return;
    }
    Launch(scene);
    if (view == "drop") {
        App::RunHeadless(scene, 150);  // two and a half seconds into the fall
        return;
    }
    PlayUntilDropEnds(scene, game);
    App::HeadlessFrame(scene);
    if (view == "replay") {
        // The round-over screen's REPLAY, at half speed and through the orbit camera, turned a little.
        game.hud.replayButton->onClick.Invoke();
        game.hud.replaySpeeds[1]->onClick.Invoke();
        App::RunHeadless(scene, 330);
        game.hud.replayCamera->onClick.Invoke();
        game.drop.orbitCamera->Orbit(-150, -60);
        App::RunHeadless(scene, 30);
    }
    if (view == "replay-ended") {
        // The replay at full speed to its end: the notice with AGAIN and SAVE CLIP over the rows.
        game.hud.replayButton->onClick.Invoke();
        game.hud.replaySpeeds[2]->onClick.Invoke();
        DropReplay* replay = game.hud.replayScreen->Replay.Get();
        auto going = [replay] {
            return replay && (replay->state() == DropReplay::State::Starting || replay->state() == DropReplay::State::Playing);
        };
        for (int frame = 0; going() && frame < 60 * 600; ++frame)
            App::HeadlessFrame(scene);
        App::RunHeadless(scene, 10);
    }
}

int RunPlay(const PlayOptions& options) {
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    auto window = OpenWindow(config);
    if (!window) return 1;
    if (window->videoDriver() == "offscreen") {
        // Without a display the window would be invisible and the game would run unseen forever.
        std::cerr << "tumblestack: there is no display to play on (DISPLAY is not set); "
                     "`tumblestack autoplay` plays without one\n";
        return 1;
    }
    auto imgui = ImGuiLayer::Create(*window);
    // The one place that opens the speakers: everything else mixes silently into memory.
    AudioDevice::Open(AudioDevice::Output::Speakers);
    {
        Scene scene;
        GameScene game = BuildGame(scene);
        // Store pages open in the desktop's browser; the HUD lets only web addresses through.
        game.hud.ui->OpenAddress = [](const std::string& address) {
            if (SDL_OpenURL(address.c_str()) != 0) Log::Warn("could not open {}: {}", address, SDL_GetError());
        };
        WatchWindow(*window, scene);
        WindowedRun run;
        run.imgui = imgui.get();
        int frames = App::RunWindowed(scene, *window, run);
        Log::Info("window closed after {} frames", frames);
        scene.BroadcastApplicationQuit();
        window->onEvent = nullptr;
        Renderer::Of(scene).ReleaseGpu();
    }
    AudioDevice::Close();
    return 0;
}

namespace {
// A touch of the stick, too slight to walk or aim; where buttons wait to be chosen, a press of the D-pad shows
// the focus ring as the player's first press would.
void ShowAsForAPad(Scene& scene, const std::string& view) {
    Input::SetPadStick({0.01f, 0});
    App::HeadlessFrame(scene);
    Input::SetPadStick({});
    if (view != "launch" && view != "drop" && view != "crew") PressPadButton(scene, PadButton::DpadDown);
    App::HeadlessFrame(scene);
}
}  // namespace

int RunScreenshot(const ScreenshotOptions& o) {
    const auto& views = ScreenshotViews();
    if (std::find(views.begin(), views.end(), o.view) == views.end()) {
        std::cerr << "tumblestack: unknown view \"" << o.view << "\"\n";
        return 2;
    }
    WindowConfig config;
    config.width = o.width;
    config.height = o.height;
    config.hidden = true;
    auto window = OpenWindow(config);
    if (!window) return 1;
    auto imgui = ImGuiLayer::Create(*window);
    Platform::SetScreenSize(o.width, o.height);
    Random::InitState(o.seed);
    bool ok = false;
    {
        Scene scene;
        GameScene game = BuildGame(scene);
        if (o.crew > 0) {
            App::HeadlessFrame(scene);  // the save is read first, so the size sticks
            game.gameManager->SetStartBods(o.crew);
        }
        PlayToView(o.view, scene, game);
        if (o.uiScale > 0 || o.highContrast) {
            if (o.uiScale > 0) game.gameManager->SetUiScale(o.uiScale);
            if (o.highContrast) game.gameManager->SetHighContrast(true);
            game.hud.ui->UpdateSettingsDialog();
            App::HeadlessFrame(scene);  // the HUD takes the settings on its next frame
        }
        if (o.gamepad) ShowAsForAPad(scene, o.view);
        ok = App::RenderToPng(scene, o.out, o.width, o.height);
        Renderer::Of(scene).ReleaseGpu();
    }
    if (!ok) {
        std::cerr << "tumblestack: could not write " << o.out << "\n";
        return 1;
    }
    std::cout << o.out << "\n";
    return 0;
}

}  // namespace ts
