#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "content/Autoplay.h"
#include "engine/core/Clock.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialManager.h"
#include "support/TempFolder.h"

using namespace ts;

namespace {

std::string RunIn(const std::filesystem::path& dir, const AutoplayOptions& o, int exitCode = 0) {
    GameManager::ResetClassState();
    TutorialManager::Stage = 1;
    Prefs::Open((dir / "prefs.sqlite").string());
    std::ostringstream out;
    EXPECT_EQ(RunAutoplay(o, out), exitCode) << (o.tutorial ? "tutorial" : "drops");
    Prefs::Close();
    return out.str();
}

// Wall time and the process's peak memory differ from run to run; everything else must not.
std::string WithoutWallTime(const std::string& s) {
    return std::regex_replace(s, std::regex("\"(wall_ms|rss_kb|peak_rss_kb)\":[0-9]+"), "");
}

double Field(const std::string& line, const std::string& name) {
    std::smatch m;
    std::regex re("\"" + name + "\":([-0-9.e+]+)");
    return std::regex_search(line, m, re) ? std::stod(m[1]) : -1;
}

class AutoplayTest : public ::testing::Test {
protected:
    test::TempFolder folder{"autoplay"};
    const std::filesystem::path& base = folder.path();
};

}  // namespace

TEST_F(AutoplayTest, SameSeedPlaysTheSameDropsAndEveryDropPays) {
    AutoplayOptions o;
    o.drops = 2;
    o.seed = 7;
    o.mountain = 1;
    o.crew = 3;
    std::string a = RunIn(base / "a", o);
    std::string b = RunIn(base / "b", o);
    EXPECT_EQ(WithoutWallTime(a), WithoutWallTime(b));
    std::istringstream lines(a);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        EXPECT_GT(Field(line, "payout"), 0) << line;
        EXPECT_EQ(Field(line, "crew"), 3) << line;
        EXPECT_EQ(Field(line, "mountain"), 1) << line;
        EXPECT_EQ(line.find("\"timed_out\":true"), std::string::npos) << line;
    }
    EXPECT_EQ(n, 2);
}

TEST_F(AutoplayTest, ASecondRunContinuesTheSave) {
    AutoplayOptions o;
    o.seed = 3;
    o.crew = 2;
    std::string first = RunIn(base / "save", o);
    AutoplayOptions again;
    again.seed = 4;
    std::string second = RunIn(base / "save", again);
    EXPECT_EQ(Field(second, "crew"), 2);  // kept from the save
    EXPECT_NEAR(Field(second, "coins") - Field(second, "payout"), Field(first, "coins"), 0.01);
}

TEST_F(AutoplayTest, TheWholeTutorialIsWalkedInOrderAndStaysDone) {
    AutoplayOptions o;
    o.tutorial = true;
    std::string lines = RunIn(base / "tour", o);
    std::istringstream in(lines);
    std::string line;
    int expected = 1;
    while (std::getline(in, line)) {
        EXPECT_EQ(Field(line, "tutorial_stage"), expected) << line;
        EXPECT_GT(Field(line, "walk_s"), 0) << line;
        ++expected;
    }
    EXPECT_EQ(expected, 12);  // stages 1 to 11
    EXPECT_EQ(TutorialManager::Stage, 12);
    // The next start finds the tour finished: nothing is left to walk.
    EXPECT_EQ(RunIn(base / "tour", o), "");
}

// Progress that never reached the save makes a failed run, whether it played drops or the tutorial.
TEST_F(AutoplayTest, ARunWhoseProgressIsNotSavedFails) {
    std::filesystem::create_directories(base);
    std::ofstream(base / "file") << "a file where the data folder should be";
    for (bool tutorial : {false, true}) {
        AutoplayOptions o;
        o.tutorial = tutorial;
        EXPECT_NE(RunIn(base / "file" / "data", o, 3), "") << "it played all the same";
    }
}

TEST_F(AutoplayTest, EveryDropBeginsWithAWalkToTheStartPlate) {
    AutoplayOptions o;
    o.drops = 2;
    std::istringstream lines(RunIn(base / "walk", o));
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    // From the town's spawn through the play building's door, then from inside it after the drop.
    EXPECT_GT(Field(first, "walk_s"), Field(second, "walk_s"));
    EXPECT_GT(Field(second, "walk_s"), 0.5);
}

// A save left for hours opens on the offline earnings' offer, which holds the avatar until it is taken.
TEST_F(AutoplayTest, ASaveLeftForHoursTakesTheOfflineEarningsAndPlays) {
    AutoplayOptions o;
    o.seed = 3;
    o.crew = 2;
    std::string first = RunIn(base / "away", o);
    Prefs::Open((base / "away" / "prefs.sqlite").string());
    Prefs::Get().SetString("LLT", std::to_string(Clock::NowLocalTicks() - 5LL * 3600 * Clock::kTicksPerSecond));
    Prefs::Close();
    std::string second = RunIn(base / "away", o);
    EXPECT_GT(Field(second, "payout"), 0) << second;
    EXPECT_GT(Field(second, "coins") - Field(second, "payout"), Field(first, "coins") + 0.5) << second;
}

TEST_F(AutoplayTest, EveryMountainPlaysThemInTurnAndReportsHealthFigures) {
    AutoplayOptions o;
    o.drops = 3;
    o.seed = 5;
    o.mountain = 15;
    o.crew = 1;
    o.everyMountain = true;
    std::istringstream lines(RunIn(base / "all", o));
    std::string line;
    std::vector<double> mountains, falls;
    while (std::getline(lines, line)) {
        mountains.push_back(Field(line, "mountain"));
        falls.push_back(Field(line, "fall_height"));
        EXPECT_EQ(Field(line, "non_finite"), 0) << line;
        EXPECT_GT(Field(line, "peak_rss_kb"), 0) << line;
    }
    EXPECT_EQ(mountains, (std::vector<double>{15, 0, 1}));
    // Each drop is on the mountain it names: the first mountain falls far shorter than the last.
    ASSERT_EQ(falls.size(), 3u);
    EXPECT_LT(falls[1], 0.8 * falls[0]);
}

// A member lost to the health rule leaves a smaller crew, unless the run asked for a crew size: then the
// member is hired back before the next drop.
TEST_F(AutoplayTest, AMemberLostOnADropDoesNotStopTheDropsAfterIt) {
    for (int asked : {-1, 3}) {
        std::filesystem::path dir = base / ("lost" + std::to_string(asked));
        AutoplayOptions o;
        o.seed = 3;
        o.crew = 3;
        RunIn(dir, o);
        // The next drop's health cost takes the last of it: a member is lost, and the notice saying so is up
        // when the crew after it waits on the platform.
        Prefs::Open((dir / "prefs.sqlite").string());
        Prefs::Get().SetString("TotalHealth", "5");
        Prefs::Close();
        AutoplayOptions again;
        again.seed = 4;
        again.drops = 3;
        again.crew = asked;
        std::istringstream lines(RunIn(dir, again));
        std::string line;
        int n = 0;
        while (std::getline(lines, line)) {
            ++n;
            EXPECT_EQ(Field(line, "crew"), n == 1 || asked == 3 ? 3 : 2) << line;  // as launched
            EXPECT_GT(Field(line, "steps"), 200) << line;
            EXPECT_GT(Field(line, "payout"), 0) << line;
        }
        EXPECT_EQ(n, 3);
    }
}

// A soak split over processes gives each its own mountains; they are played in the order given.
TEST_F(AutoplayTest, AListOfMountainsIsPlayedInTurn) {
    AutoplayOptions o;
    o.drops = 3;
    o.seed = 5;
    o.crew = 1;
    o.mountains = {2, 0};
    std::istringstream lines(RunIn(base / "list", o));
    std::string line;
    std::vector<double> mountains;
    while (std::getline(lines, line)) mountains.push_back(Field(line, "mountain"));
    EXPECT_EQ(mountains, (std::vector<double>{2, 0, 2}));
}

TEST_F(AutoplayTest, EveryDropReplaysAlikeAndTheReplaysChangeNothingThatFollows) {
    AutoplayOptions o;
    o.drops = 3;
    o.seed = 12;
    o.crew = 5;
    o.everyMountain = true;  // mountains 0, 1 and 2
    std::string plain = RunIn(base / "plain", o);
    o.replayCheck = true;
    std::string checked = RunIn(base / "checked", o);
    std::istringstream lines(checked);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        EXPECT_NE(line.find("\"replay_ok\":true"), std::string::npos) << line;
    }
    EXPECT_EQ(n, 3);
    EXPECT_EQ(WithoutWallTime(std::regex_replace(checked, std::regex(",\"replay_ok\":true"), "")),
              WithoutWallTime(plain));
}
