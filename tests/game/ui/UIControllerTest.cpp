/*
 * Calls the HUD controller's operations directly and reads the outcome from label texts and the
 * active state of objects. Where a press matters, the tests send a click to a screen position
 * through UISystem, so layout and overlap count as well as the handler. Counters and switches are
 * checked straight after the call, while blinking and the hiding of the town's buttons are checked
 * after the scene has been advanced.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "game/behaviours/BlinkController.h"
#include "game/core/Utils.h"
#include "game/ui/UIController.h"
#include "game/ui/HudFixture.h"

namespace ts::test {
namespace {

class HudOps : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        MakeHudGame();
        ui = hud.ui;
    }
    // Borrowed from the HUD, which SetUp builds first; the fixture does not own it.
    UIController* ui = nullptr;
};

TEST_F(HudOps, CountersFollowTheGameState) {
    gm->AddCoins(1234567.0, false);
    EXPECT_EQ(ui->CoinsText->text(), Utils::NumberToString(gm->Coins(), false));
    // A negative amount takes money away. The two steps together leave the balance 567 above its
    // start, so the label is checked at a large and a small value.
    gm->AddCoins(-1234000.0, false);
    EXPECT_EQ(ui->CoinsText->text(), Utils::NumberToString(gm->Coins(), false));
    gm->AddGems(12345);
    EXPECT_EQ(ui->GemsText->text(), "12345");
    // Blanked first, so that the old texts cannot satisfy the checks: UpdateAll has to write both
    // labels again by itself.
    ui->CoinsText->SetText("");
    ui->GemsText->SetText("");
    ui->UpdateAll();
    EXPECT_EQ(ui->CoinsText->text(), Utils::NumberToString(gm->Coins(), false));
    EXPECT_EQ(ui->GemsText->text(), "12345");
}

TEST_F(HudOps, SwitchesShowAndHideTheirObjects) {
    // Pairs a switch with the member that holds the object it controls, so one loop covers all of
    // them. The lambdas give every switch the same signature.
    struct Case {
        void (*show)(UIController&, bool);
        Weak<GameObject> UIController::*object;
    } cases[] = {
        {[](UIController& u, bool b) { u.ShowTapToLaunch(b); }, &UIController::TapToLaunchText},
        {[](UIController& u, bool b) { u.ShowInstructions(b); }, &UIController::Instructions},
        {[](UIController& u, bool b) { u.ShowInstructions2(b); }, &UIController::Instructions2},
        {[](UIController& u, bool b) { u.ShowDropControls(b); }, &UIController::SwitchPlayerButton},
        {[](UIController& u, bool b) { u.ShowInputGizmo(b); }, &UIController::Input1},
        {[](UIController& u, bool b) { u.ShowShopHelpArrow(b); }, &UIController::ShopHelpArrow},
        {[](UIController& u, bool b) { u.ShowAdError(b); }, &UIController::AdError},
        {[](UIController& u, bool b) { u.ShowSettingsDialog(b); }, &UIController::SettingsDialog},
    };
    for (const Case& c : cases) {
        GameObject* object = (ui->*c.object).Get();
        ASSERT_NE(object, nullptr);
        // Each of these objects must start hidden in a new HUD, otherwise the show step would
        // prove nothing.
        EXPECT_FALSE(object->activeSelf()) << object->name();
        c.show(*ui, true);
        // Shown is judged through the hierarchy, because an active object under an inactive parent
        // is still invisible. Hidden is judged by the object's own flag, so a parent that is off
        // cannot pass for it.
        EXPECT_TRUE(object->activeInHierarchy()) << object->name();
        c.show(*ui, false);
        EXPECT_FALSE(object->activeSelf()) << object->name();
    }
    // The offline dialog writes its amount whether it shows or hides.
    ui->ShowOfflineCoinsRewardDialog(true, 1500);
    EXPECT_TRUE(ui->OfflineCoinsRewardDialog->activeSelf());
    EXPECT_EQ(ui->OfflineCoinsText->text(), "$" + Utils::NumberToString(1500, false));
    ui->ShowOfflineCoinsRewardDialog(false, 0);
    EXPECT_FALSE(ui->OfflineCoinsRewardDialog->activeSelf());
    EXPECT_EQ(ui->OfflineCoinsText->text(), "$" + Utils::NumberToString(0, false));
    // The skins screen, and the message panel, which only opens.
    ui->CustomiseCrowdMembersPressed();
    EXPECT_TRUE(ui->SkinsMenu->activeSelf());
    ui->HideCustomiseCrowdMembersPressed();
    EXPECT_FALSE(ui->SkinsMenu->activeSelf());
    ui->SetMessageDialogText("Hello");
    EXPECT_TRUE(ui->MessageDialog->activeSelf());
    EXPECT_EQ(ui->MessageDialogText->text(), "Hello");
}

TEST_F(HudOps, SpectatorLineAndGeneralNotification) {
    ui->SetSpectator("Spectating Jill");
    EXPECT_EQ(ui->Spectating->text(), "Spectating Jill");
    ui->SetSpectator("");
    EXPECT_EQ(ui->Spectating->text(), "");

    ui->ShowGeneralNotification("Lost Team Member", "You lost a team member, heal them at the hospital in future");
    GameObject* dialog = ui->NotifyDlg.Get();
    EXPECT_TRUE(dialog->activeSelf());
    // The dialog is read by child order: title first, message second, OK button third. Reordering
    // those children breaks this test.
    EXPECT_EQ(dialog->transform().GetChild(0)->gameObject().Get<Label>()->text(), "Lost Team Member");
    EXPECT_EQ(dialog->transform().GetChild(1)->gameObject().Get<Label>()->text(),
              "You lost a team member, heal them at the hospital in future");
    // Its OK button closes it.
    GameObject* ok = dialog->transform().GetChild(2) ? &dialog->transform().GetChild(2)->gameObject() : nullptr;
    // Stops here if the third child is missing, since the next line dereferences it.
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(UISystem::Of(*scene).ClickAt(ok->Get<RectTransform>()->GetScreenRect().center()));
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(HudOps, BonusNotificationBlinksTwiceThenHides) {
    BlinkController* notice = ui->BonusNotification.Get();
    ui->ShowBonusNotification();
    EXPECT_TRUE(notice->gameObject().activeSelf());
    EXPECT_EQ(notice->MaxBlinks, 2);
    // At most 90 frames of 0.05 s, or 4.5 s, are allowed for the two blinks. The limit makes a
    // notice that never hides fail the check below instead of looping for ever.
    for (int i = 0; i < 90 && notice->gameObject().activeSelf(); ++i) scene->Frame(0.05f);
    EXPECT_FALSE(notice->gameObject().activeSelf());
}

TEST_F(HudOps, StartLevelStartsAGameThatWaitsForTheLaunch) {
    GameObject& town = scene->Create("Upgrades");
    GameObject& drop = scene->Create("Drop");
    // A new object starts active, so the drop view is switched off by hand; only then does finding
    // it active after the click show that the start button did it.
    drop.SetActive(false);
    gm->UpgradesView = &town;
    gm->DropView = &drop;
    EXPECT_TRUE(hud.startButton->gameObject().activeInHierarchy());
    ASSERT_TRUE(UISystem::Of(*scene).ClickAt(CentreOf(*hud.startButton)));
    EXPECT_TRUE(gm->IsWaiting());
    EXPECT_TRUE(drop.activeSelf());
    EXPECT_FALSE(town.activeSelf());
    // The town's buttons go while the crew is out on the mountain.
    scene->Frame(1.f / 60.f);
    // The views are checked right after the click, but these buttons only once a frame has run.
    // Both belong to the town, and the hierarchy is asked because hiding a parent is enough.
    EXPECT_FALSE(hud.startButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud.freeCashButton->gameObject().activeInHierarchy());
}

TEST_F(HudOps, TheSwitchButtonIsPressableOnEitherScreenShape) {
    ui->ShowDropControls(true);
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{720, 1600}}) {
        Platform::SetScreenSize(w, h);
        // Taken anew for each size, because the button's place in pixels changes with the screen.
        Vec2 at = CentreOf(*hud.switchButton);
        EXPECT_TRUE(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)).Contains(at)) << w << "x" << h;
        // Asks which control would receive a tap at that point, so a panel or another button lying
        // over this one fails the test even when it is on the screen.
        EXPECT_EQ(UISystem::Of(*scene).SelectableAt(at), hud.switchButton) << w << "x" << h;
    }
    // The launch prompt does not catch taps: a tap on it is the launch's, not the UI's.
    ui->ShowTapToLaunch(true);
    // The prompt is switched on first, because a hidden label could not catch a tap anyway and the
    // check would pass without meaning anything.
    EXPECT_FALSE(UISystem::Of(*scene).IsOverUI(CentreOf(*ui->TapToLaunchText->Get<Label>())));
}

}  // namespace
}  // namespace ts::test
