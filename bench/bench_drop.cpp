// A whole drop of the largest crew on the largest mountain, headless, through the real game: per-step wall
// time (mean, p95), the real-time factor, peak memory, and the time to build that mountain's tunnel. Plain
// Bullet stepping 100 classic rag dolls steps alongside the drop in the same process; the game's step time
// as a ratio to it is the figure to compare between runs on a shared machine. Arguments: mountain, crew, seed.
#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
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

// Time this thread spent on the processor: unlike wall time, not stretched while other processes have it.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One frame of exactly one physics step, so a frame's time is a step's time.
double Step(Scene& scene) {
    auto t0 = Clock::now();
    scene.Frame(0.02f);
    Input::EndFrame();
    return Ms(t0, Clock::now());
}

// The drop on its own scene, torn down (and its services' files closed) before the caller removes the folder.
void RunDrop(int mountain, int crew) {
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
        // The old tunnel's pads go at the end of a frame, as between two drops; without it five tunnels'
        // worth would count in the peak memory.
        scene.Frame(0.f);
    }
    game.drop.root->SetActive(false);
    std::sort(builds.begin(), builds.end());

    game.hud.ui->StartLevelPressed();
    while (game.drop.swipe->Timer > 0) Step(scene);
    Input::SetMousePosition({Platform::screenWidth() / 2.f, Platform::screenHeight() / 2.f});
    Input::SetMouseButton(0, true);
    Step(scene);
    Input::SetMouseButton(0, false);

    // The reference steps once after every game step, so both see the same load on a shared machine.
    bench::ReferenceCrowd reference;
    std::vector<double> steps, referenceSteps;
    double awakeSum = 0, cpu = 0, referenceCpu = 0;
    // The drop in windows of ten seconds of play: how its cost and the bodies awake go as it settles.
    constexpr size_t kWindow = 500;
    struct Window {
        double awake, cpu;
    };
    std::vector<Window> windows;
    auto& bodies = PhysicsWorld::Of(scene).bullet().getNonStaticRigidBodies();
    while (!gm.IsGameOver() && steps.size() < 60 * 50 * 4) {
        double c0 = ThreadCpuMs();
        steps.push_back(Step(scene));
        double c1 = ThreadCpuMs();
        referenceSteps.push_back(reference.Step());
        cpu += c1 - c0;
        referenceCpu += ThreadCpuMs() - c1;
        int awake = 0;
        for (int i = 0; i < bodies.size(); ++i) awake += bodies[i]->isActive() ? 1 : 0;
        awakeSum += awake;
        if (steps.size() % kWindow == 1) windows.push_back({0, 0});
        windows.back().awake += awake;
        windows.back().cpu += c1 - c0;
    }
    StepStats drop = StatsOf(steps);
    double wall = drop.mean * static_cast<double>(steps.size());  // the game's own steps
    double sim = static_cast<double>(steps.size()) * 0.02;
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);

    std::printf("mountain %d, crew %d: %zu steps (%.1f s of play) in %.1f s\n", mountain, crew, steps.size(), sim,
                wall / 1000);
    std::printf("step: mean %.2f ms, p95 %.2f ms, max %.2f ms; real-time factor %.2fx\n", drop.mean, drop.p95,
                drop.max, sim / (wall / 1000));
    std::printf("bodies awake per step: mean %.0f of %d\n", awakeSum / static_cast<double>(steps.size()), bodies.size());
    std::printf("per 10 s of play, bodies awake / game processor ms per step:");
    for (size_t i = 0; i < windows.size(); ++i) {
        double n = static_cast<double>(std::min(kWindow, steps.size() - i * kWindow));
        std::printf(" %.0f/%.2f", windows[i].awake / n, windows[i].cpu / n);
    }
    std::printf("\n");
    std::printf("tunnel build (mesh + collision tree + pads): median %.1f ms, min %.1f ms\n", builds[builds.size() / 2],
                builds.front());
    std::printf("peak memory (the reference's crowd included) %.1f MB; escapes %d, removed %d, timed out %d\n", ru.ru_maxrss / 1024.0,
                PlayerController::Escapes, PlayerController::Removed, PlayerController::TimedOutDrops);
    StepStats ref = StatsOf(referenceSteps);
    std::printf("reference (plain Bullet, 100 classic rag dolls, %d triangles, one step after each game step, "
                "restarted every 1500): mean %.2f ms, p95 %.2f ms%s\n",
                reference.triangles(), ref.mean, ref.p95, reference.finite() ? "" : "; a pose went non-finite");
    std::printf("ratio game / reference: mean %.3f, p95 %.3f\n", drop.mean / ref.mean, drop.p95 / ref.p95);
    // On a loaded machine the processor time is the steadier figure: preemption does not count in it.
    double n = static_cast<double>(steps.size());
    std::printf("processor time per step: game %.2f ms, reference %.2f ms, ratio %.3f\n", cpu / n, referenceCpu / n,
                cpu / referenceCpu);
}

}  // namespace

int main(int argc, char** argv) {
    int mountain = argc > 1 ? std::atoi(argv[1]) : 15;
    int crew = argc > 2 ? std::atoi(argv[2]) : 100;
    // Another seed plays another drop: a change that alters the drop is judged over several.
    uint32_t seed = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1;
    auto dir = std::filesystem::temp_directory_path() / ("tumblestack-bench-drop-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Log::Init("", true);
    Prefs::Open((dir / "prefs.sqlite").string());
    Platform::SetHeadless(true);
    Random::InitState(seed);

    RunDrop(mountain, crew);
    Prefs::Close();
    std::filesystem::remove_all(dir);
    return 0;
}
