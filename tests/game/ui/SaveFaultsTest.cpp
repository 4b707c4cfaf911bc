// The save under faults, seen from the game: one transaction for the end of a round, amounts that stay
// finite in long play, counts that stop at the top, stored values that cannot be used, and what the player is
// told about a damaged save or a session that is not saved.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>

#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Label.h"
#include "game/core/Idle.h"
#include "game/core/Serialise.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UIController.h"

namespace ts::test {
namespace {

class SaveFaults : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        logs = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
        spdlog::default_logger()->sinks().push_back(logs);
    }
    void TearDown() override {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), logs), sinks.end());
        HudFixture::TearDown();
    }
    bool Logged(const std::string& needle) const {
        for (const auto& line : logs->last_formatted())
            if (line.find(needle) != std::string::npos) return true;
        return false;
    }
    // The texts on the notice, title first; empty when it is not showing.
    std::string Notice() const {
        GameObject* dialog = hud.ui->NotifyDlg.Get();
        if (!dialog || !dialog->activeInHierarchy()) return "";
        std::string out;
        for (Transform* t : dialog->transform().children())
            if (Label* l = t->gameObject().Get<Label>()) out += l->text() + "|";
        return out;
    }
    void PlayADrop() {
        gm->StartDrop({0, 0, 0});
        gm->GameOver(false);
    }
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logs;
};

TEST_F(SaveFaults, TheEndOfARoundIsOneSave) {
    MakeHudGame();
    gm->SetStartBods(3);
    GameManager::Progress().TotalHealth = 5;  // this drop costs a crew member
    gm->Cuts = 40;
    const double coins = gm->Coins();
    const int commits = Serialise::Store().commits();
    PlayADrop();
    EXPECT_EQ(Serialise::Store().commits(), commits + 1);
    Prefs::Close();
    PrefsStore raw(StorePath());
    EXPECT_EQ(raw.GetInt("StartBods"), 2);
    EXPECT_EQ(raw.GetString("TotalHealth"), "100");
    EXPECT_GT(*Serialise::TextToDouble(raw.GetString("Coins")), coins);
}

// From about reward level 2140 the brain-damage formula passes the largest double.
TEST_F(SaveFaults, LateGamePayoutsStayFiniteThroughPayAndSave) {
    MakeHudGame();
    for (int level : {2000, 2139, 2140, 2141, 5000, INT_MAX}) {
        SCOPED_TRACE(level);
        GameManager::Progress().RewardLevels.fill(level);
        EXPECT_TRUE(std::isfinite(Idle::GetInjuryReward(5, 1000)));
        gm->ResetRoundCounters();
        gm->BrainDamage = 1000;
        gm->Cuts = 1000;
        PlayADrop();
        EXPECT_TRUE(std::isfinite(gm->Coins()));
        EXPECT_TRUE(std::isfinite(GameManager::Progress().TotalCoins));
        EXPECT_TRUE(std::isfinite(GameManager::Progress().EarntBrainDamage));
    }
    EXPECT_EQ(gm->Coins(), DBL_MAX);
    GameManager& again = Restart();
    EXPECT_EQ(again.Coins(), DBL_MAX);
}

TEST_F(SaveFaults, CountsStopAtTheTop) {
    MakeHudGame();
    Progress& p = GameManager::Progress();
    p.TotalJumps = p.TotalCuts = p.TotalHead = INT_MAX;
    gm->Cuts = INT_MAX - 1;
    gm->AddCuts(ColliderPart::Head, 5);
    EXPECT_EQ(gm->Cuts, INT_MAX);
    PlayADrop();
    EXPECT_EQ(p.TotalJumps, INT_MAX);
    EXPECT_EQ(p.TotalCuts, INT_MAX);
}

TEST_F(SaveFaults, UnusableStoredValuesAreIgnoredAndNamed) {
    {
        PrefsStore& s = Serialise::Store();
        s.SetString("Level", "5");        // a text where a number belongs
        s.SetInt("Coins", 7);             // a number where a text belongs
        s.SetString("TotalHealth", "250");  // out of range
        s.SetInt("TotalJumps", -3);
        s.SetInt("CurrentMountain", 3);   // not unlocked
        s.SetString("cn0", "Ann");
        s.SetString("cc0", "red");
        s.SetInt("UiScale", 400);          // beyond the largest UI size
        s.SetInt("HighContrast", 7);       // a switch is 0 or 1
    }
    MakeHudGame();
    const Progress& p = GameManager::Progress();
    EXPECT_EQ(gm->Level(), 1);
    EXPECT_EQ(gm->Coins(), 100);
    EXPECT_EQ(p.TotalHealth, 100);
    EXPECT_EQ(p.TotalJumps, 0);
    EXPECT_EQ(p.CurrentMountain, 0);
    EXPECT_EQ(p.CharNames[0], "Ann");
    EXPECT_EQ(p.CharColours[0], 0);
    EXPECT_EQ(gm->UiScale(), 100);
    EXPECT_FALSE(gm->HighContrast());
    for (const char* key : {"\"Level\"", "\"Coins\"", "\"TotalHealth\"", "\"TotalJumps\"", "\"CurrentMountain\"", "\"cc0\"",
                            "\"UiScale\"", "\"HighContrast\""})
        EXPECT_TRUE(Logged(key)) << key;
}

TEST_F(SaveFaults, ADamagedSaveIsNamedOnTheNotice) {
    Prefs::Close();
    std::ofstream(StorePath(), std::ios::binary) << std::string(4096, 'x');
    Prefs::Open(StorePath());
    MakeHudGame();
    const std::string notice = Notice();
    EXPECT_NE(notice.find("Save damaged"), std::string::npos) << notice;
    EXPECT_NE(notice.find("prefs.sqlite.damaged-"), std::string::npos) << notice;
    // It waits for the player, however long the start-up takes; other notices still close by themselves.
    for (int i = 0; i < 600; ++i) scene->Frame(1.f / 60.f);
    EXPECT_EQ(Notice(), notice);
    hud.ui->NotifyDlg->SetActive(false);
    hud.ui->ShowGeneralNotification("Lost Team Member", "gone");
    for (int i = 0; i < 600; ++i) scene->Frame(1.f / 60.f);
    EXPECT_EQ(Notice(), "");
}

TEST_F(SaveFaults, ASessionThatCannotSaveSaysSo) {
    Prefs::Close();
    std::ofstream(dir / "not-a-folder") << "x";
    Prefs::Open((dir / "not-a-folder" / "prefs.sqlite").string());
    MakeHudGame();
    const std::string notice = Notice();
    EXPECT_NE(notice.find("Not saving"), std::string::npos) << notice;
    EXPECT_NE(notice.find("will not be saved"), std::string::npos) << notice;
    gm->SaveGame();
    EXPECT_TRUE(Serialise::Store().hasUnsavedChanges());
}

TEST_F(SaveFaults, AGoodSaveShowsNoNotice) {
    MakeHudGame();
    EXPECT_EQ(Notice(), "");
}

}  // namespace
}  // namespace ts::test
