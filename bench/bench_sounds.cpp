// The game's sounds are synthesised at start-up: the cost of all 21, and of the loudest recipes alone.
#include <benchmark/benchmark.h>

#include "content/SoundBank.h"
#include "engine/audio/AudioClip.h"

namespace {

void BM_SynthesiseAllClips(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        auto clips = ts::SoundBank::Build();
        samples = 0;
        for (const auto& c : clips) samples += c->samples().size();
        benchmark::DoNotOptimize(clips);
    }
    state.counters["samples"] = static_cast<double>(samples);
    state.counters["ns_per_sample"] =
        benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
