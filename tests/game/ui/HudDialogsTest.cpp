/*
 * Opens, clicks and times the HUD's dialogs in a running scene and checks what the player sees
 * next to what the game keeps. Clicks mostly go through UISystem at a control's centre, so a test
 * covers hit testing and wiring as well as the handler. Time passes only when a test runs frames,
 * which is how pop-ups expire. The tests share static state, namely Time::timeScale,
 * TutorialManager::Stage and GameManager::Progress(), so each sets the values it depends on before
 * it acts.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/core/Idle.h"
#include "game/core/Serialise.h"
#include "game/core/Utils.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UIController.h"

namespace ts::test {
namespace {

class HudDialogs : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The HUD exists only after this call fills hud, so ui has to be taken from it afterwards.
        MakeHudGame();
        ui = hud.ui;
    }
    void TearDown() override {
        // The time scale is static and outlives the scene. A test that stopped with the settings
        // open would leave it at 0 and freeze the clock of the next one.
        Time::timeScale = 1;
        HudFixture::TearDown();
    }
    bool Click(Component& c) { return UISystem::Of(*scene).ClickAt(CentreOf(c)); }
    // Reads the stored value and not the game's own, so a setter that changed only memory would be
    // caught.
    static bool Saved(const char* key) {
        bool v = false;
        Serialise::LoadBool(key, v, true);
        return v;
    }
    // Counts the seconds it hands to Frame and not Time::time, so the loop also ends while the
    // time scale is 0. Two seconds are about 40 frames of 0.05.
    void RunSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) scene->Frame(0.05f);
    }
    UIController* ui = nullptr;
};

TEST_F(HudDialogs, SettingsFreezeTheClockAndTheirTogglesSave) {
    // Blood starts on so that the first click below turns it off and the second turns it on again,
    // which shows both values being saved.
    gm->SetBloodOn(true);
    ASSERT_TRUE(Click(*hud.settingsButton));
    GameObject* dialog = ui->SettingsDialog.Get();
    EXPECT_TRUE(dialog->activeInHierarchy());
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_TRUE(hud.audioToggle->isOn());
    EXPECT_TRUE(hud.bloodToggle->isOn());

    double before = Time::time;
    scene->Frame(0.5f);
    EXPECT_EQ(Time::time, before);  // nothing runs on game time meanwhile

    ASSERT_TRUE(Click(*hud.audioToggle));
    EXPECT_FALSE(gm->AudioOn());
    EXPECT_FALSE(Saved("AudioOn"));
    ASSERT_TRUE(Click(*hud.bloodToggle));
    EXPECT_FALSE(gm->BloodOn());
    EXPECT_FALSE(Saved("BloodOn"));
    ASSERT_TRUE(Click(*hud.bloodToggle));
    EXPECT_TRUE(gm->BloodOn());
    EXPECT_TRUE(Saved("BloodOn"));

    ASSERT_TRUE(Click(*hud.settingsBack));
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.f);

    // Opening again shows the state as it is now, and opening alone saves nothing.
    gm->SetAudioOn(true);
    ui->SettingsButtonPressed();
    EXPECT_TRUE(hud.audioToggle->isOn());
    // The store still holds the false from the earlier click, as SetAudioOn is not expected to
    // save. A true here would mean that setting the toggle on opening had run its save handler.
    EXPECT_FALSE(Saved("AudioOn"));
}

TEST_F(HudDialogs, OfflineDialogPaysOnceOrTwiceTheOffer) {
    for (bool doubled : {false, true}) {
        // Puts the last load 5 * 3600 = 18000 seconds back, in clock ticks. It is set again in
        // each round, because the call after the loop shows that a second claim without it earns
        // nothing.
        GameManager::Progress().LastLoadTime = now - 5 * 3600 * Clock::kTicksPerSecond;
        gm->ShowOfflineRewards();
        // Copied before the click, since collecting sets RewardedCoins back to 0. With an offer of
        // 100 the first round must add 100 and the second 200.
        double offer = gm->RewardedCoins;
        ASSERT_GT(offer, 0);
        GameObject* dialog = ui->OfflineCoinsRewardDialog.Get();
        ASSERT_TRUE(dialog->activeSelf());
        EXPECT_EQ(ui->OfflineCoinsText->text(), "$" + Utils::NumberToString(offer, false));

        double coins = gm->Coins();
        ASSERT_TRUE(Click(doubled ? *hud.collectOfflineDoubled : *hud.collectOffline));
        EXPECT_DOUBLE_EQ(gm->Coins(), coins + (doubled ? 2 : 1) * offer) << doubled;
        EXPECT_FALSE(dialog->activeSelf());
        EXPECT_EQ(gm->RewardedCoins, 0);
        EXPECT_EQ(ui->OfflineCoinsText->text(), "$" + Utils::NumberToString(0, false));
    }
    // Nothing earned: no dialog.
    gm->ShowOfflineRewards();
    EXPECT_FALSE(ui->OfflineCoinsRewardDialog->activeSelf());
}

TEST_F(HudDialogs, PopUpsCloseAfterTheirTimeOrOnATap) {
    ui->ShowGeneralNotification("Lost Team Member", "Heal them at the hospital");
    GameObject* notify = ui->NotifyDlg.Get();
    RunSeconds(2);
    EXPECT_TRUE(notify->activeSelf());
    // Shown after 2 seconds and gone after 5, so the notice's lifetime has to lie between them.
    RunSeconds(3);
    EXPECT_FALSE(notify->activeSelf());

    GameManager::Progress().Achievements[4] = 7;
    // The name ends in a space and the level 7 from slot 4 follows it, which gives the "Bone
    // Collector 7" expected below.
    ui->AchievementName = [](int) { return std::string("Bone Collector "); };
    ui->ShowAchievementNotification(4);
    GameObject* achievement = ui->AchievementNotification.Get();
    ASSERT_TRUE(achievement->activeSelf());
    EXPECT_EQ(achievement->transform().GetChild(1)->gameObject().Get<Label>()->text(), "Bone Collector 7");
    ASSERT_TRUE(UISystem::Of(*scene).ClickAt(achievement->Get<RectTransform>()->GetScreenRect().center()));
    EXPECT_FALSE(achievement->activeSelf());
    ui->ShowAchievementNotification(99);  // refused, nothing shown
    EXPECT_FALSE(achievement->activeSelf());

    // The tutorial overlay gets its full time again with every new text, and stops while paused.
    TutorialManager::ShowStage(true);
    GameObject* overlay = ui->OverlayDialog.Get();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(ui->OverlayDialogText->text(), TutorialManager::TutorialText[1]);
    RunSeconds(6);
    // The new text comes 6 seconds in. After 6 more the overlay has been up for 12, yet must still
    // show because its time started again.
    ui->SetOverlayDialogText("Next");
    RunSeconds(6);
    EXPECT_TRUE(overlay->activeSelf());
    // These 5 seconds must not count. If they did, 11 would have passed since the last text, more
    // than the 9 after which the overlay is expected to be gone.
    Time::timeScale = 0;
    RunSeconds(5);
    EXPECT_TRUE(overlay->activeSelf());
    Time::timeScale = 1;
    RunSeconds(3);
    EXPECT_FALSE(overlay->activeSelf());
    ui->SetOverlayDialogText("Tap me");
    ASSERT_TRUE(UISystem::Of(*scene).ClickAt(overlay->Get<RectTransform>()->GetScreenRect().center()));
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(HudDialogs, PlateDialogsReportTheirPlateWhenClosed) {
    // One row per dialog. The lambdas capture nothing, so they convert to plain function pointers,
    // and the member pointer picks the dialog from whichever UIController the test has.
    struct Case {
        void (*show)(UIController&, bool);
        Weak<GameObject> UIController::*object;
        eTutorialStage stage;  // whose goal the dialog's plate is; Max for none
    } cases[] = {
        {[](UIController& u, bool b) { u.ShowHireExtraPeopleDlg(b); }, &UIController::HireExtraPeopleDlg, eTutorialStage::ViewOffice},
        {[](UIController& u, bool b) { u.ShowStatsDlg(b); }, &UIController::StatsDlg, eTutorialStage::Max},
        {[](UIController& u, bool b) { u.ShowAchievementsDlg(b); }, &UIController::AchievementsDlg, eTutorialStage::Max},
        {[](UIController& u, bool b) { u.ShowHospitalDlg(b); }, &UIController::HospitalDlg, eTutorialStage::ViewHospital},
        {[](UIController& u, bool b) { u.ShowLeaderboardDlg(b); }, &UIController::LeaderboardDlg, eTutorialStage::Max},
        {[](UIController& u, bool b) { u.ShowUpgradesDlg(b); }, &UIController::UpgradesDlg, eTutorialStage::ViewUpgrades},
        {[](UIController& u, bool b) { u.ShowEnhancementsDlg(b); }, &UIController::EnhancementsDlg, eTutorialStage::Max},
        {[](UIController& u, bool b) { u.ShowMountainsDlg(b); }, &UIController::MountainsDlg, eTutorialStage::ViewMountains},
    };
    for (const Case& c : cases) {
        GameObject* dialog = (ui->*c.object).Get();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->activeSelf()) << dialog->name();
        // Dialogs without a goal run at stage 1, which closing them must leave alone. The others
        // start at their own stage, and closing moves it on by one.
        int stage = c.stage == eTutorialStage::Max ? 1 : static_cast<int>(c.stage);
        TutorialManager::Stage = stage;
        c.show(*ui, true);
        EXPECT_TRUE(dialog->activeInHierarchy()) << dialog->name();
        EXPECT_EQ(TutorialManager::Stage, stage) << dialog->name();  // opening reports nothing
        // Its close button hides it and reports the plate.
        Button* close = dialog->GetInChildren<Button>();
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(Click(*close)) << dialog->name();
        EXPECT_FALSE(dialog->activeSelf()) << dialog->name();
        int expected = c.stage == eTutorialStage::Max ? stage : stage + 1;
        EXPECT_EQ(TutorialManager::Stage, expected) << dialog->name();
        // Reported again when already closed.
        if (c.stage != eTutorialStage::Max) {
            // The close button has already moved the stage on, so it is put back to see that
            // hiding a hidden dialog reports once more.
            TutorialManager::Stage = stage;
            c.show(*ui, false);
            EXPECT_EQ(TutorialManager::Stage, stage + 1) << dialog->name();
        }
    }
}

// No advert callback is installed by this class or by HudFixture, so the click must change neither
// the coins, the purchase level nor the text.
TEST_F(HudDialogs, FreeCashAdvertFailsWithoutAnAdvertService) {
    std::string shown = ui->FreeCashText->text();
    double coins = gm->Coins();
    int level = GameManager::Progress().PurchaseLevel;
    ASSERT_TRUE(Click(*hud.freeCashButton));
    EXPECT_EQ(gm->Coins(), coins);
    EXPECT_EQ(GameManager::Progress().PurchaseLevel, level);
    EXPECT_EQ(ui->FreeCashText->text(), shown);
    ui->UpdateCashButton();
    EXPECT_EQ(ui->FreeCashText->text(), Utils::NumberToString(Idle::GetCashReward(level), false));
}

}  // namespace
}  // namespace ts::test
