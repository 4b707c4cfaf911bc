// A whole drop of the largest crew on the largest mountain, headless, through the real game: per-step wall
// time (mean, p95), the real-time factor, peak memory, and the time to build that mountain's tunnel. Plain
// Bullet stepping 100 classic rag dolls runs before and after the drop in the same process; the game's step
// time as a ratio to it is the figure to compare between runs on a shared machine.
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
#include "reference/ReferenceRagdolls.h"

using namespace ts;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct StepStats {
    double mean = 0, p95 = 0, max = 0;
};

StepStats StatsOf(std::vector<double> steps) {
    StepStats s;
    if (steps.empty()) return s;
    double total = 0;
    for (double v : steps) total += v;
    std::sort(steps.begin(), steps.end());
    s.mean = total / static_cast<double>(steps.size());
    s.p95 = steps[steps.size() * 95 / 100];
    s.max = steps.back();
    return s;
}

// The reference crowd, run twice around the drop so a machine that gets busier or quieter meanwhile
// weighs on both sides of the ratio alike.
std::vector<double> ReferenceRun(int& triangles, int& awake) {
    bench::ReferenceResult r = bench::RunReferenceRagdolls();
    triangles = r.triangles;
    awake = r.awakeAtEnd;
    if (!r.finite) std::printf("reference: a body ended with a non-finite pose\n");
    return r.stepMs;
}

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

    int triangles = 0, awake = 0;
    std::vector<double> reference = ReferenceRun(triangles, awake);

    Scene scene;
    GameScene game = BuildGame(scene);
    GameManager& gm = *game.gameManager;
    scene.Frame(0.02f);
    gm.BuyMountain(mountain, true);
    GameManager::CurrentMountain = mountain;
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
    StepStats drop = StatsOf(steps);
    double sim = static_cast<double>(steps.size()) * 0.02;
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);

    std::printf("mountain %d, crew %d: %zu steps (%.1f s of play) in %.1f s\n", mountain, crew, steps.size(), sim,
                wall / 1000);
    std::printf("step: mean %.2f ms, p95 %.2f ms, max %.2f ms; real-time factor %.2fx\n", drop.mean, drop.p95,
                drop.max, sim / (wall / 1000));
    std::printf("tunnel build (mesh + collision tree + pads): median %.1f ms, min %.1f ms\n", builds[builds.size() / 2],
                builds.front());
    std::printf("peak memory %.1f MB; escapes %d, removed %d, timed out %d\n", ru.ru_maxrss / 1024.0,
                PlayerController::Escapes, PlayerController::Removed, PlayerController::TimedOutDrops);
    std::vector<double> after = ReferenceRun(triangles, awake);
    reference.insert(reference.end(), after.begin(), after.end());
    StepStats ref = StatsOf(reference);
    std::printf("reference (plain Bullet, 100 classic rag dolls, %d triangles, %zu steps, %d bodies awake at the end):"
                " mean %.2f ms, p95 %.2f ms\n",
                triangles, reference.size(), awake, ref.mean, ref.p95);
    std::printf("ratio game / reference: mean %.3f, p95 %.3f\n", drop.mean / ref.mean, drop.p95 / ref.p95);
    Prefs::Close();
    std::filesystem::remove_all(dir);
    return 0;
}
