// Cost of building a level's tunnel: the largest mountain's mesh (normals included) and the 900-block
// bonus field, each on its own and together.
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/mountain/BonusBlockController.h"
#include "game/mountain/BonusBlockGenerator.h"
#include "game/mountain/MountainGenerator.h"

using namespace ts;

namespace {

constexpr int kLargestMountain = 15;

// Builds one block for BonusBlockGenerator as a child of the parent it is given, which is why
// BM_BonusField can count the blocks from the field's transform.
GameObject& MakeBlock(Scene& s, GameObject& parent) {
    GameObject& g = s.Create("Block", &parent);
    g.Add<BonusBlockController>().Value = 1;
    return g;
}

void BM_TunnelMesh(benchmark::State& state) {
    // The seed is set once, outside the loop: runs repeat, while successive iterations carry on
    // through the random sequence.
    Random::InitState(1);
    Scene scene;
    auto& gen = scene.Create("Tunnel").Add<MountainGenerator>();
    for (auto _ : state) {
        gen.Generate(kLargestMountain);
        benchmark::DoNotOptimize(gen.mesh().get());
    }
    // Read after the loop, so it describes the last mesh generated.
    state.counters["vertices"] = static_cast<double>(gen.mesh()->vertices.size());
}
BENCHMARK(BM_TunnelMesh)->Unit(benchmark::kMillisecond);

// Regeneration plus the end-of-frame destruction of the previous field.
void BM_BonusField(benchmark::State& state) {
    Random::InitState(1);
    Scene scene;
    GameObject& field = scene.Create("Blocks");
    auto& gen = scene.Create("Tunnel").Add<BonusBlockGenerator>();
    gen.Parent = &field;
    // Both entries make the same block, so the choice of template doesn't change what is built.
    gen.BonusTemplates = {MakeBlock, MakeBlock};
    for (auto _ : state) {
        gen.Generate();
        // A frame of zero length destroys the blocks of the previous field without advancing time.
        // Without it they would pile up under the field and inflate both the timing and the block
        // count.
        scene.Frame(0.f);
    }
    state.counters["blocks"] = field.transform().childCount();
}
BENCHMARK(BM_BonusField)->Unit(benchmark::kMillisecond);

void BM_LevelBuild(benchmark::State& state) {
    Random::InitState(1);
    Scene scene;
    GameObject& tunnel = scene.Create("Tunnel");
    GameObject& field = scene.Create("Blocks");
    // Both generators sit on one object here, whereas the benchmarks above give each its own
    // scene.
    auto& gen = tunnel.Add<MountainGenerator>();
    auto& blocks = tunnel.Add<BonusBlockGenerator>();
    blocks.Parent = &field;
    blocks.BonusTemplates = {MakeBlock};
    for (auto _ : state) {
        gen.Generate(kLargestMountain);
        scene.Frame(0.f);
    }
}
BENCHMARK(BM_LevelBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
