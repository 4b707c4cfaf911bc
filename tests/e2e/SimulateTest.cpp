/*
 * Runs the built game without a window and checks how its simulated player spends money and what a
 * simulated run reports. One test builds a game scene, gives it 2000 coins and lets SpendCash buy
 * under each strategy, then compares the live progress with the saved value. The other calls
 * RunSimulate for a short stretch and matches the CSV on disk against the printed summary. Both
 * work in the folder of a FreshGame that the fixture makes before each test and drops after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "content/GameBuilder.h"
#include "content/Simulator.h"
#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/core/Serialise.h"
#include "game/core/TutorialManager.h"
#include "support/FreshGame.h"

using namespace ts;

namespace {

class SimulateTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh.emplace("simulate", 7);
        base = fresh->dir();
    }
    void TearDown() override { fresh.reset(); }
    std::optional<ts::test::FreshGame> fresh;
    std::filesystem::path base;
};

TEST_F(SimulateTest, EachStrategySpendsThroughTheDialogsOnWhatItFavours) {
    struct Case {
        const char* strategy;
        int crew;      // the crew after spending
        int upgrades;  // levels of cuts bought
    } cases[] = {{"greedy", 2, 15}, {"crew-first", 4, 10}, {"upgrades-first", 2, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strategy);
        // GameManager::Progress() is reached statically, so the crew and cuts bought under one
        // strategy must be cleared before the next is measured.
        fresh->StartOver();
        Scene scene;
        GameScene game = BuildGame(scene);
        App::HeadlessFrame(scene);
        game.gameManager->SetCoins(2000);
        const int bought = SpendCash(game, c.strategy);
        EXPECT_GT(bought, 0);
        EXPECT_EQ(game.gameManager->StartBods(), c.crew);
        // One is taken off the level to get the levels bought, so greedy has to reach at least
        // level 16. This is a lower bound, while the crew size must match exactly.
        EXPECT_GE(GameManager::Progress().RewardLevels[0] - 1, c.upgrades);
        EXPECT_LT(game.gameManager->Coins(), 2000);
        // Bought as a player buys: charged, counted as spent and saved.
        EXPECT_NEAR(GameManager::Progress().TotalSpentCoins, 2000 - game.gameManager->Coins(), 1e-6);
        // The fallback of -1 can't equal a crew size, so a value that was never saved fails here.
        EXPECT_EQ(Serialise::LoadInt("StartBods", -1), c.crew);
        // Nothing the strategy wants is left affordable.
        EXPECT_EQ(SpendCash(game, c.strategy), 0);
    }
}

TEST_F(SimulateTest, AShortRunWritesADropARowAndSumsUpItsHour) {
    SimulateOptions o;
    o.hours = 0.02;  // 72 seconds: two or three drops
    o.out = (base / "run").string();
    std::ostringstream out;
    ASSERT_EQ(RunSimulate(o, out), 0);
    std::ifstream csv(base / "run" / "progress.csv");
    std::string header, line;
    std::getline(csv, header);
    // Thirty characters cover just the first four column names and their commas; columns after
    // them can change without touching this test.
    EXPECT_EQ(header.substr(0, 30), "time_s,drop,mountain,unlocked,");
    int rows = 0;
    while (std::getline(csv, line)) ++rows;
    EXPECT_GE(rows, 2);
    // The summary must give the same count as the file: with 3 rows it has to contain "hour 1: 3
    // drops", although the run covers only 72 seconds of that hour.
    EXPECT_NE(out.str().find("hour 1: " + std::to_string(rows) + " drops"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("mountain 2 unlocked: not reached"), std::string::npos);
}

}  // namespace
