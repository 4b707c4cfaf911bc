// Cost of saving the game: one batch of about 400 keys (a full save), the same keys written one by one,
// and opening a store of that size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace {

constexpr int kSaveKeys = 400;

struct TempStore {
    std::string dir;
    std::string file;
    TempStore() {
        char tmpl[] = "/tmp/ts-bench-prefs-XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        file = dir + "/prefs.sqlite";
    }
    ~TempStore() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kSaveKeys; ++i) k.push_back("CharNames" + std::to_string(i));
        return k;
    }();
    return keys;
}

// Every fourth value a text, as a save mixes counts with names and amounts.
void WriteSave(ts::PrefsStore& s, int round) {
    for (int i = 0; i < kSaveKeys; ++i) {
        if (i % 4 == 0)
            s.SetString(Keys()[i], "1.5E+" + std::to_string(round % 300));
        else
            s.SetInt(Keys()[i], round + i);
    }
}

void BM_SaveBatch(benchmark::State& state) {
    TempStore t;
    ts::PrefsStore s(t.file);
    int round = 0;
    for (auto _ : state) {
        ts::PrefsBatch batch(s);
        WriteSave(s, ++round);
    }
    state.SetItemsProcessed(state.iterations() * kSaveKeys);
}
BENCHMARK(BM_SaveBatch)->Unit(benchmark::kMillisecond);

void BM_SaveKeyByKey(benchmark::State& state) {
    TempStore t;
    ts::PrefsStore s(t.file);
    int round = 0;
    for (auto _ : state) WriteSave(s, ++round);
    state.SetItemsProcessed(state.iterations() * kSaveKeys);
}
BENCHMARK(BM_SaveKeyByKey)->Unit(benchmark::kMillisecond);

void BM_OpenFullStore(benchmark::State& state) {
    TempStore t;
    {
        ts::PrefsStore s(t.file);
        ts::PrefsBatch batch(s);
        WriteSave(s, 1);
    }
    for (auto _ : state) {
        ts::PrefsStore s(t.file);
        benchmark::DoNotOptimize(s.GetInt(Keys()[1]));
    }
}
BENCHMARK(BM_OpenFullStore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
