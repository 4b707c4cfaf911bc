// The game's sounds are synthesised at start-up: the cost of all 21, and of each one alone.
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

// One clip by its eAudio value: where the start-up time goes.
void BM_SynthesiseClip(benchmark::State& state) {
    auto which = static_cast<ts::eAudio>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ts::SoundBank::Build(which));
    state.SetLabel(ts::SoundBank::Names()[static_cast<size_t>(state.range(0))]);
}
BENCHMARK(BM_SynthesiseClip)->DenseRange(0, ts::kAudioCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
