// Per-call costs of what a busy drop does to the HUD and the pools: reporting an injury to the feed (many per
// physics step), one frame of the feed with a screenful of lines, taking and giving back a pooled effect,
// and the round-over payout with its texts.
#include <benchmark/benchmark.h>

#include "content/EffectTemplates.h"
#include "content/HudBuilder.h"
#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/flow/Archon.h"
#include "game/core/GameManager.h"
#include "game/crowd/PoolsManager.h"
#include "game/ui/RoundOverController.h"
#include "game/ui/StatusController.h"

namespace {

using namespace ts;

struct Game {
    Game() {
        Time::Reset();
        Platform::SetScreenSize(1080, 1920);
        GameObject& root = scene.Create("Root");
        gm = &root.Add<GameManager>();
        root.Add<Archon>();
        hud = BuildHud(scene);
        pools = &BuildPools(scene);
        gm->WorldParent = &scene.Create("World");
        pools->Init();
    }
    Scene scene;
    GameManager* gm = nullptr;
    Hud hud;
    PoolsManager* pools = nullptr;
};

void BM_ReportInjury(benchmark::State& state) {
    Game g;
    for (auto _ : state) g.gm->AddCuts(ColliderPart::Head, 1);
    benchmark::DoNotOptimize(g.hud.status->Cuts);
}
BENCHMARK(BM_ReportInjury);

// A frame of the whole scene while the feed scrolls about a dozen lines and emits six more every 2 s.
void BM_FeedFrame(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        for (int k = 0; k < 6; ++k) g.gm->AddBrainDamage(1), g.gm->AddCuts(ColliderPart::Chest, 1);
        g.scene.Frame(1.f / 60.f);
    }
    state.counters["lines_pooled"] = static_cast<double>(g.hud.status->Pool().size());
}
BENCHMARK(BM_FeedFrame);

void BM_PoolAllocFree(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        GameObject* e = g.pools->SpawnExplosion({0, 0, 0}, 1.f);
        g.pools->ExplosionPool.Free(*e);
    }
    state.counters["objects"] = static_cast<double>(g.pools->ExplosionPool.Objects().size());
}
BENCHMARK(BM_PoolAllocFree);

void BM_RoundOverTexts(benchmark::State& state) {
    Game g;
    g.gm->Cuts = 120, g.gm->BrokenBones = 40, g.gm->BrainDamage = 3;
    for (auto _ : state) {
        auto pay = RoundOverController::Compute(*g.gm);
        auto a = RoundOverController::Stats1(*g.gm, pay);
        auto b = RoundOverController::Stats2(*g.gm, pay);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_RoundOverTexts);

}  // namespace

BENCHMARK_MAIN();
