/*
 * Checks how the game's state is saved and loaded: which keys are written and in what form, what a
 * restart brings back, and what takes the place of missing, out-of-range or unreadable values.
 * Tests put values in through Prefs or change GameManager and its Progress, and start the game
 * with MakeGame or Restart. Stored values have to be in place before that start, because it is
 * what loads them. Results are read from the running game or from the SQLite rows through
 * RawStore, which bypasses Prefs, so an error shared by writing and reading would still show.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <clocale>
#include <fstream>
#include <optional>
#include <variant>

#include "game/GameFixture.h"
#include "game/core/Serialise.h"

using namespace ts;
using ts::test::GameFixture;

namespace {

// Reads a stored value straight from the SQLite file, as another program would.
class RawStore {
public:
    // Opened without the create flag, so a missing file is not silently replaced by an empty
    // database.
    explicit RawStore(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
    ~RawStore() { sqlite3_close(db_); }
    // Kind 0 marks an integer held in ival, and other kinds are read as text from sval. An absent
    // key gives an empty optional, which differs from a stored 0 or empty text.
    std::optional<std::variant<int64_t, std::string>> Get(const std::string& key) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT kind, ival, sval FROM prefs WHERE key = ?1", -1, &st, nullptr);
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy of the key.
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::variant<int64_t, std::string>> out;
        if (sqlite3_step(st) == SQLITE_ROW) {
            if (sqlite3_column_int(st, 0) == 0)
                out = sqlite3_column_int64(st, 1);
            else
                out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        }
        // Finalised only after the text has been copied into out, since the column pointer dies
        // with the statement. A statement left open would also keep sqlite3_close from closing the
        // connection.
        sqlite3_finalize(st);
        return out;
    }
    // Throws if the key is absent or holds text, so the call checks the stored kind as well as the
    // value. Text does the same the other way round.
    int64_t Int(const std::string& key) { return std::get<int64_t>(Get(key).value()); }
    std::string Text(const std::string& key) { return std::get<std::string>(Get(key).value()); }
    int Count() {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM prefs", -1, &st, nullptr);
        sqlite3_step(st);
        int n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

class SaveGameTest : public GameFixture {};

TEST_F(SaveGameTest, FullSaveWritesEveryKeyInItsEncoding) {
    GameManager& gm = MakeGame();
    gm.SetCoins(1234.5);
    gm.SetStartBods(7);
    gm.SetBloodOn(false);
    GameManager::Progress().TotalHealth = 62.5;
    GameManager::Progress().TotalCoins = 1.5e20;
    GameManager::Progress().UnlockedMountains = "1100000000000001";
    GameManager::Progress().RewardLevels[3] = 9;
    GameManager::Progress().TotalRightHand = 4;
    // A name outside ASCII, to show that its bytes reach the file unaltered.
    GameManager::Progress().CharNames[42] = "Zoë";
    GameManager::Progress().CharColours[42] = 0x123456;
    GameManager::Progress().ReviewTryCount = 2;
    gm.SaveGame();

    RawStore raw(StorePath());
    EXPECT_EQ(raw.Text("Coins"), "1234.5");
    // Doubles are stored as text, and large ones use a capital E with a signed exponent.
    EXPECT_EQ(raw.Text("TotalCoins"), "1.5E+20");
    EXPECT_EQ(raw.Int("StartBods"), 7);
    // Switches are stored as the integers 0 and 1.
    EXPECT_EQ(raw.Int("BloodOn"), 0);
    EXPECT_EQ(raw.Int("AudioOn"), 1);
    EXPECT_EQ(raw.Text("TotalHealth"), "62.5");
    EXPECT_EQ(raw.Text("UnlockedMountains"), "1100000000000001");
    EXPECT_EQ(raw.Int("RewardsLevel3"), 9);
    // Not set above, so this is the starting level. The key must keep this exact spelling, or
    // levels in existing saves would no longer be found.
    EXPECT_EQ(raw.Int("EnhacementLevels5"), 1);
    EXPECT_EQ(raw.Int("Ach2"), 2);
    EXPECT_EQ(raw.Int("TotalRightHand"), 4);
    EXPECT_EQ(raw.Text("cn42"), "Zoë");
    EXPECT_EQ(raw.Int("cc42"), 0x123456);
    EXPECT_EQ(raw.Int("ReviewTryCount"), 2);
    EXPECT_EQ(raw.Text("LLT"), std::to_string(now));  // a new player's clock starts at the first start
    EXPECT_EQ(raw.Int("LevelBrainDamage"), 1);
    EXPECT_EQ(raw.Int("TapToMove"), 0);
    EXPECT_EQ(raw.Int("UiScale"), 100);
    EXPECT_EQ(raw.Int("HighContrast"), 0);
    // 58 single keys, 6 + 6 + 15 array keys and 200 crew keys.
    EXPECT_EQ(raw.Count(), 58 + 6 + 6 + 15 + 200);
}

TEST_F(SaveGameTest, RoundTripRestoresTheGameAcrossARestart) {
    GameManager& gm = MakeGame();
    // The sum is 0.30000000000000004 as a double, so the stored text needs 17 significant digits
    // to restore it; the check after the restart is exact.
    gm.SetCoins(0.1 + 0.2);  // a value with no short decimal form
    gm.SetAudioOn(false);
    // 1234.0625 is exact in binary, so the frame after the restart accounts for the whole
    // difference.
    GameManager::Progress().PlayedSeconds = 1234.0625;
    GameManager::Progress().CurrentMountain = 15;
    GameManager::Progress().UnlockedMountains = "1111111111111111";
    GameManager::Progress().EnhacementLevels = {2, 3, 4, 5, 6, 7};
    GameManager::Progress().Achievements[14] = 5;
    // This name was not set by the test; it is remembered to show that the restart loads the saved
    // one and does not choose anew.
    std::string name = GameManager::Progress().CharNames[17];
    gm.SaveGame();

    GameManager& again = Restart();
    EXPECT_EQ(again.Coins(), 0.1 + 0.2);
    EXPECT_FALSE(again.AudioOn());
    EXPECT_NEAR(GameManager::Progress().PlayedSeconds, 1234.0625 + 1.0 / 60, 1e-6);  // plus the first frame after the restart
    EXPECT_EQ(GameManager::Progress().CurrentMountain, 15);
    EXPECT_EQ(GameManager::Progress().UnlockedMountains, "1111111111111111");
    EXPECT_EQ(GameManager::Progress().EnhacementLevels, (std::array<int, 6>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(GameManager::Progress().Achievements[14], 5);
    EXPECT_EQ(GameManager::Progress().CharNames[17], name);
}

TEST_F(SaveGameTest, DoublesReadBackTheSameUnderAnyLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    std::string saved = old ? old : "C";
    // A comma-decimal locale when the machine has one; the text must not change either way.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(Serialise::DoubleToText(1234.5), "1234.5");
    EXPECT_EQ(Serialise::TextToDouble("1234.5"), 1234.5);
    EXPECT_EQ(Serialise::TextToDouble("1.5E+20"), 1.5e20);
    // The whole text must be a number. Stopping at the comma would turn 1,5 into 1.
    EXPECT_EQ(Serialise::TextToDouble("1,5"), std::nullopt);
    EXPECT_EQ(Serialise::TextToDouble("nan"), std::nullopt);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(SaveGameTest, EmptyStoreLoadsANewPlayerWithoutAnOffer) {
    GameManager& gm = MakeGame();
    EXPECT_EQ(gm.Coins(), 100);
    EXPECT_EQ(gm.StartBods(), 2);
    EXPECT_EQ(GameManager::Progress().CharNames[0], "Jack");
    EXPECT_EQ(GameManager::Progress().TotalHealth, 100);
    EXPECT_EQ(GameManager::Progress().UnlockedMountains, "1000000000000000");
    EXPECT_EQ(GameManager::Progress().LevelCuts, 1);
    EXPECT_EQ(TutorialManager::Stage, 1);
    // With no stored clock there is no time away to pay for.
    EXPECT_EQ(gm.RewardedCoins, 0);
    EXPECT_EQ(GameManager::Progress().LastLoadTime, now);
}

TEST_F(SaveGameTest, OfflineOfferDependsOnTheStoredClock) {
    {
        PrefsStore& s = Prefs::Get();
        // Half an hour away is too short for an offer.
        s.SetString("LLT", std::to_string(now - 30LL * 60 * Clock::kTicksPerSecond));
    }
    GameManager& a = MakeGame();
    EXPECT_EQ(a.RewardedCoins, 0);
    // Set again before the restart, so the second load measures two hours whatever the first game
    // left in the store.
    Prefs::Get().SetString("LLT", std::to_string(now - 2LL * 3600 * Clock::kTicksPerSecond));
    GameManager& b = Restart();
    // Matches two hours at the level 1 offline reward of about 176.89, which is 353.78, with the
    // fraction dropped.
    EXPECT_EQ(b.RewardedCoins, 353);
}

TEST_F(SaveGameTest, PartialStoreKeepsWhatItHasAndDefaultsTheRest) {
    PrefsStore& s = Prefs::Get();
    s.SetString("cn0", "Max");
    s.SetInt("cc0", 0xABCDEF);
    s.SetString("Coins", "5000");
    GameManager& gm = MakeGame();
    EXPECT_EQ(gm.Coins(), 5000);
    EXPECT_EQ(GameManager::Progress().CharNames[0], "Max");
    EXPECT_EQ(GameManager::Progress().CharColours[0], 0xABCDEF);
    // An entirely empty store gives the crew starting names, but once some crew keys exist a
    // member without keys stays blank.
    EXPECT_EQ(GameManager::Progress().CharNames[5], "");  // the crew keys of member 5 are absent
    EXPECT_EQ(GameManager::Progress().CharColours[5], 0);
    EXPECT_EQ(gm.StartBods(), 2);
}

// Each value is judged by itself: a bad one falls back to its default and does not make the rest
// of the save fail.
TEST_F(SaveGameTest, TamperedValuesCountAsAbsent) {
    PrefsStore& s = Prefs::Get();
    s.SetInt("StartBods", 500);
    // One past the last index, as the sixteen mountains are numbered 0 to 15.
    s.SetInt("CurrentMountain", 16);
    // Five flags where sixteen are needed, so the whole string is refused and not padded.
    s.SetString("UnlockedMountains", "11111");
    s.SetInt("TutStage", 13);
    s.SetInt("RewardsLevel2", -4);
    s.SetString("Coins", "lots");
    // Reads as a number in many parsers, but only finite values are accepted.
    s.SetString("TotalHealth", "inf");
    s.SetString("LLT", "yesterday");
    s.SetInt("Income", 3);
    GameManager& gm = MakeGame();
    EXPECT_EQ(gm.StartBods(), 2);
    EXPECT_EQ(GameManager::Progress().CurrentMountain, 0);
    EXPECT_EQ(GameManager::Progress().UnlockedMountains, "1000000000000000");
    EXPECT_EQ(TutorialManager::Stage, 1);
    EXPECT_EQ(GameManager::Progress().RewardLevels[2], 1);
    EXPECT_EQ(gm.Coins(), 100);
    EXPECT_EQ(GameManager::Progress().TotalHealth, 100);
    EXPECT_EQ(gm.Income(), 3);  // good values beside bad ones still load
    // A clock that cannot be read counts as a first start, which sets it to the present.
    EXPECT_EQ(GameManager::Progress().LastLoadTime, now);
}

TEST_F(SaveGameTest, ASaveThatLocksTheFirstMountainOpensItAndKeepsTheOtherUnlocks) {
    PrefsStore& s = Prefs::Get();
    // The character at position i is the flag of mountain i, so only mountain 2 is open here.
    s.SetString("UnlockedMountains", "0010000000000000");
    s.SetInt("CurrentMountain", 3);
    MakeGame();
    EXPECT_EQ(GameManager::Progress().UnlockedMountains, "1010000000000000");
    // Mountain 3 is within range but locked, so the game falls back to mountain 0, which has just
    // been opened.
    EXPECT_EQ(GameManager::Progress().CurrentMountain, 0);
}

TEST_F(SaveGameTest, DamagedStoreIsMovedAsideAndTheGameStartsNew) {
    // The store is closed before its file is overwritten, so that Open meets the damaged content
    // afresh.
    Prefs::Close();
    {
        std::ofstream f(StorePath(), std::ios::binary | std::ios::trunc);
        f << "this is not a database, it is a tampered save file";
    }
    Prefs::Open(StorePath());
    GameManager& gm = MakeGame();
    EXPECT_EQ(gm.Coins(), 100);
    bool keptAside = false;
    // Only the word in the file name is checked, so the rest of the name may change freely.
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find("damaged") != std::string::npos) keptAside = true;
    EXPECT_TRUE(keptAside);
    // The replacement store must sit at the original path and accept a save.
    gm.SaveGame();
    RawStore raw(StorePath());
    EXPECT_EQ(raw.Text("Coins"), "100");
}

TEST_F(SaveGameTest, ReducedSaveLeavesTheRestAsLastSaved) {
    GameManager& gm = MakeGame();
    // A full save first, so that every key has a row that the reduced save could overwrite.
    gm.SaveGame();
    // Remembered before the clock is moved on, because the store has to keep this value.
    int64_t firstClock = GameManager::Progress().LastLoadTime;
    GameManager::Progress().TotalJumps = 9;
    GameManager::Progress().LastLoadTime += 1000;
    gm.SetCoins(77);
    GameManager::Progress().RewardLevels[0] = 4;
    gm.SaveMinGame();
    RawStore raw(StorePath());
    EXPECT_EQ(raw.Text("Coins"), "77");
    EXPECT_EQ(raw.Int("RewardsLevel0"), 4);
    // Still the value from the full save: the reduced save writes coins and reward levels but
    // neither the jump count nor the clock.
    EXPECT_EQ(raw.Int("TotalJumps"), 0);
    EXPECT_EQ(raw.Text("LLT"), std::to_string(firstClock));
}

TEST_F(SaveGameTest, ClosingThePausedGameSavesPlayTime) {
    MakeGame();
    // 120 frames of 1/60 s make two seconds; the limit of 1.9 below leaves room for rounding.
    for (int i = 0; i < 120; ++i) scene->Frame(1.f / 60.f);
    // No save is called here, so the row read below must come from the handling of the quit
    // message.
    scene->BroadcastApplicationQuit();
    RawStore raw(StorePath());
    EXPECT_GT(*Serialise::TextToDouble(raw.Text("PlayedSeconds")), 1.9);
}
