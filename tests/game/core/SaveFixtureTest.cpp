// A save written by an earlier build of the game must load unchanged: every key it holds reads back into the
// same value, and saving again writes the same rows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "game/GameFixture.h"

using namespace ts;
using ts::test::GameFixture;

namespace {

using Row = std::tuple<int, int64_t, std::string>;

std::map<std::string, Row> ReadRows(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, ival, sval FROM prefs", -1, &st, nullptr);
    std::map<std::string, Row> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        rows[text(0)] = {sqlite3_column_int(st, 1), sqlite3_column_int64(st, 2), text(3)};
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

const std::string kFixture = std::string(TS_TEST_DATA) + "/save-written-before-progress-record.sqlite";

}  // namespace

class SaveFixtureTest : public GameFixture {};

TEST_F(SaveFixtureTest, EarlierSaveLoadsAndSavesBackUnchanged) {
    Prefs::Close();
    // Copies only: even a reader leaves SQLite's side files beside the database.
    const std::string original = (dir / "original.sqlite").string();
    std::filesystem::copy_file(kFixture, original);
    std::filesystem::copy_file(kFixture, StorePath(), std::filesystem::copy_options::overwrite_existing);
    Prefs::Open(StorePath());
    GameManager& gm = MakeGame();

    const Progress& p = GameManager::Progress();
    EXPECT_DOUBLE_EQ(gm.Coins(), 26139.466481244563);
    EXPECT_EQ(gm.StartBods(), 10);
    EXPECT_EQ(p.CurrentMountain, 3);
    EXPECT_EQ(p.UnlockedMountains, "1001000000000000");
    EXPECT_EQ(p.TotalJumps, 3);
    EXPECT_EQ(p.CharNames[3], "Rosie-Mae");
    EXPECT_EQ(p.CharColours[3], 13158450);
    EXPECT_EQ(p.LastLoadTime, 639336753195828350);

    gm.SaveGame();
    Prefs::Close();
    std::map<std::string, Row> before = ReadRows(original), after = ReadRows(StorePath());
    // The earlier save predates the tap-to-move and readability settings: it gains those keys, at their
    // defaults.
    ASSERT_EQ(after.size(), before.size() + 3);
    for (const char* key : {"TapToMove", "UiScale", "HighContrast"}) ASSERT_TRUE(after.count(key)) << key;
    EXPECT_EQ(std::get<1>(after["UiScale"]), 100);
    for (const auto& [key, row] : before) {
        ASSERT_TRUE(after.count(key)) << key;
        // The first frame plays on, so the play time may have grown by that frame.
        if (key == "PlayedSeconds") {
            EXPECT_NEAR(std::stod(std::get<2>(after[key])), std::stod(std::get<2>(row)), 0.1);
            continue;
        }
        EXPECT_EQ(after[key], row) << key;
    }
}
