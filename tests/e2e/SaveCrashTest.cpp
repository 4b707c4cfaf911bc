// The save survives being killed at any moment: a child saves in a loop and is killed with SIGKILL at random
// times; every store left behind opens without being moved aside and holds one whole save, the last one that
// finished or the one after it, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/PrefsStore.h"
#include "game/core/Progress.h"
#include "game/core/SaveTable.h"
#include "game/core/Serialise.h"
#include "support/TempFolder.h"

using namespace ts;

namespace {

// Every saved value of save number n carries n, so a mix of two saves shows.
void Stamp(Progress& p, int n) {
    p.Level = n;
    p.Coins = n + 0.5;
    p.TotalJumps = n;
    p.UnlockedMountains = n % 2 ? "1100000000000000" : "1000000000000000";
    for (auto& name : p.CharNames) name = "m" + std::to_string(n);
    p.CharColours.fill(n & 0xFFFFFF);
}

[[noreturn]] void SaveForever(const std::string& path, int from) {
    Prefs::Open(path);
    Progress p;
    for (int n = from;; ++n) {
        Stamp(p, n);
        SaveTable::Save(p, kFullSave);
    }
}

}  // namespace

TEST(SaveCrashTest, KilledMidSaveLeavesTheOldOrTheNewSave) {
    const test::TempFolder folder("crash");
    const std::filesystem::path& dir = folder.path();
    const std::string path = (dir / "prefs.sqlite").string();
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(500, 20000);

    const auto start = std::chrono::steady_clock::now();
    int kills = 0, saves = 0, last = 0;
    while (kills < 300 && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(path, last + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ++kills;

        PrefsStore store(path);
        ASSERT_TRUE(store.movedAsideTo().empty()) << "after kill " << kills;
        ASSERT_TRUE(store.persistent());
        const int n = store.GetInt("Level", 0);
        ASSERT_GE(n, last) << "an older save came back after kill " << kills;
        if (n == 0) continue;
        Progress expected;
        Stamp(expected, n);
        for (const SavedField& f : SaveTable::Fields(expected)) {
            if (auto* i = std::get_if<int*>(&f.member)) {
                ASSERT_EQ(store.GetInt(f.key, -1), **i) << f.key << " of save " << n;
            }
            if (auto* t = std::get_if<std::string*>(&f.member)) {
                ASSERT_EQ(store.GetString(f.key), **t) << f.key << " of save " << n;
            }
        }
        ASSERT_EQ(store.GetString("Coins"), Serialise::DoubleToText(n + 0.5));
        saves += n - last;
        last = n;
    }
    std::printf("[ crash ] %d kills, %d saves completed between them, last save %d\n", kills, saves, last);
    EXPECT_GE(kills, 100);
    EXPECT_GT(saves, 0);
}
