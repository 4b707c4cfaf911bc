#include "content/Autoplay.h"

#include <chrono>
#include <ostream>

#include "content/GameBuilder.h"
#include "engine/app/App.h"
#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/SwipeController.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {

// Longer than the crowd's own time limit, so that limit, not this one, ends a drop that never settles.
constexpr int kMaxFramesPerDrop = 60 * 60 * 4;

struct DropFigures {
    int steps = 0;
    double wallMs = 0;
    double coinsBefore = 0;
    int escapesBefore = 0, removedBefore = 0;
};

int Frame(Scene& scene) {
    int steps = scene.Frame(App::kHeadlessDelta);
    Input::EndFrame();
    return steps;
}

// Presses the primary pointer at a screen position for one frame, as a finger would.
int Tap(Scene& scene, Vec2 at) {
    Input::SetMousePosition(at);
    Input::SetMouseButton(0, true);
    int steps = Frame(scene);
    Input::SetMouseButton(0, false);
    return steps + Frame(scene);
}

void PrintDrop(std::ostream& out, int drop, uint32_t seed, const GameManager& gm, const DropFigures& f) {
    out << "{\"drop\":" << drop << ",\"mountain\":" << GameManager::CurrentMountain << ",\"crew\":" << gm.StartBods()
        << ",\"seed\":" << seed << ",\"sim_seconds\":" << f.steps * Time::fixedDeltaTime << ",\"steps\":" << f.steps
        << ",\"wall_ms\":" << static_cast<long long>(f.wallMs) << ",\"cuts\":" << gm.Cuts
        << ",\"bruises\":" << gm.Bruises << ",\"torn_ligaments\":" << gm.TornLigaments
        << ",\"broken_bones\":" << gm.BrokenBones << ",\"concussions\":" << gm.Concussions
        << ",\"brain_damage\":" << gm.BrainDamage << ",\"damage\":" << gm.Damage
        << ",\"fall_height\":" << gm.FallHeight << ",\"multiplier\":" << GameManager::Multiplier
        << ",\"multiplier2\":" << GameManager::Multiplier2 << ",\"payout\":" << gm.Coins() - f.coinsBefore
        << ",\"coins\":" << gm.Coins() << ",\"escapes\":" << PlayerController::Escapes - f.escapesBefore
        << ",\"removed\":" << PlayerController::Removed - f.removedBefore
        << ",\"timed_out\":" << (PlayerController::LastDropTimedOut ? "true" : "false") << "}" << std::endl;
}

void ApplyOptions(const AutoplayOptions& o, GameManager& gm) {
    if (o.mountain >= 0) {
        if (o.mountain >= GameManager::kMountainCount) {
            Log::Warn("autoplay: no mountain {}; keeping mountain {}", o.mountain, GameManager::CurrentMountain);
        } else {
            gm.BuyMountain(o.mountain, true);
            GameManager::CurrentMountain = o.mountain;
        }
    }
    if (o.crew >= 0) {
        if (o.crew < 1 || o.crew > GameManager::kMaxBods)
            Log::Warn("autoplay: a crew of {} is outside 1..100; keeping {}", o.crew, gm.StartBods());
        else
            gm.SetStartBods(o.crew);
    }
    gm.SaveGame();
}

}  // namespace

int RunAutoplay(const AutoplayOptions& o, std::ostream& out) {
    Platform::SetHeadless(true);
    Random::InitState(o.seed);
    Scene scene;
    GameScene game = BuildGame(scene);
    GameManager& gm = *game.gameManager;
    Frame(scene);  // the first frame loads the save
    ApplyOptions(o, gm);
    Vec2 centre{Platform::screenWidth() / 2.f, Platform::screenHeight() / 2.f};

    for (int drop = 1; drop <= o.drops; ++drop) {
        DropFigures f;
        f.coinsBefore = gm.Coins();
        f.escapesBefore = PlayerController::Escapes;
        f.removedBefore = PlayerController::Removed;
        auto start = std::chrono::steady_clock::now();
        game.hud.ui->StartLevelPressed();
        // Wait on the platform until the launch tap is armed, then tap the screen centre.
        while (game.drop.swipe->Timer > 0) f.steps += Frame(scene);
        f.steps += Tap(scene, centre);
        int frames = 0;
        while (!gm.IsGameOver() && frames++ < kMaxFramesPerDrop) f.steps += Frame(scene);
        f.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!gm.IsGameOver()) {
            Log::Error("autoplay: drop {} did not end after {} frames; ending it", drop, frames);
            gm.GameOver(false);
        }
        PrintDrop(out, drop, o.seed, gm, f);
        game.hud.ui->NextRoundPressed();
        Frame(scene);
    }
    scene.BroadcastApplicationQuit();
    return 0;
}

}  // namespace ts
