// A whole drop of the largest crew on the largest mountain, headless, through the real game: per-step wall
// time (mean, p95), the real-time factor, peak memory, and the time to build that mountain's tunnel.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "content/GameBuilder.h"
#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/SwipeController.h"
#include "game/mountain/MountainGenerator.h"
#include "game/ui/UIController.h"

using namespace ts;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// One frame of exactly one physics step, so a frame's time is a step's time.
double Step(Scene& scene) {
    auto t0 = Clock::now();
    scene.Frame(0.02f);
    Input::EndFrame();
    return Ms(t0, Clock::now());
}

}  // namespace

int main(int argc, char** argv) {
    int mountain = argc > 1 ? std::atoi(argv[1]) : 15;
    int crew = argc > 2 ? std::atoi(argv[2]) : 100;
    auto dir = std::filesystem::temp_directory_path() / "tumblestack-bench-drop";
    std::filesystem::remove_all(dir);
    Log::Init("", true);
    Prefs::Open((dir / "prefs.sqlite").string());
    Platform::SetHeadless(true);
    Random::InitState(1);

    Scene scene;
    GameScene game = BuildGame(scene);
    GameManager& gm = *game.gameManager;
    scene.Frame(0.02f);
    gm.BuyMountain(mountain, true);
    GameManager::Progress().CurrentMountain = mountain;
    gm.SetStartBods(crew);

    // Tunnel build alone: mesh, collision tree and the 900-pad field.
    std::vector<double> builds;
    game.drop.root->SetActive(true);  // the collision tree is only built for a live tunnel
    for (int i = 0; i < 5; ++i) {
        auto t0 = Clock::now();
        game.drop.generator->Generate(mountain);
        PhysicsWorld::Of(scene).SyncTransforms();  // the collision tree is built on the next sync
        builds.push_back(Ms(t0, Clock::now()));
    }
    game.drop.root->SetActive(false);
    std::sort(builds.begin(), builds.end());

    game.hud.ui->StartLevelPressed();
    while (game.drop.swipe->Timer > 0) Step(scene);
    Input::SetMousePosition({Platform::screenWidth() / 2.f, Platform::screenHeight() / 2.f});
    Input::SetMouseButton(0, true);
    Step(scene);
    Input::SetMouseButton(0, false);

    std::vector<double> steps;
    auto t0 = Clock::now();
    while (!gm.IsGameOver() && steps.size() < 60 * 50 * 4) steps.push_back(Step(scene));
    double wall = Ms(t0, Clock::now());
    std::vector<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    double mean = wall / static_cast<double>(steps.size());
    double p95 = sorted[sorted.size() * 95 / 100];
    double sim = static_cast<double>(steps.size()) * 0.02;
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);

    std::printf("mountain %d, crew %d: %zu steps (%.1f s of play) in %.1f s\n", mountain, crew, steps.size(), sim,
                wall / 1000);
    std::printf("step: mean %.2f ms, p95 %.2f ms, max %.2f ms; real-time factor %.2fx\n", mean, p95, sorted.back(),
                sim / (wall / 1000));
    std::printf("tunnel build (mesh + collision tree + pads): median %.1f ms, min %.1f ms\n", builds[builds.size() / 2],
                builds.front());
    std::printf("peak memory %.1f MB; escapes %d, removed %d, timed out %d\n", ru.ru_maxrss / 1024.0,
                PlayerController::Escapes, PlayerController::Removed, PlayerController::TimedOutDrops);
    Prefs::Close();
    std::filesystem::remove_all(dir);
    return 0;
}
