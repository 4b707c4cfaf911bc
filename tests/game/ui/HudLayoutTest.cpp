/*
 * Lays the HUD out on a range of screen sizes and checks the resulting rectangles: inside the
 * screen, clear of each other and big enough to press. The tests change the platform's screen size
 * and read the rectangles straight afterwards, without running a frame. Dialogs are switched on
 * directly, so no game state is needed to reach them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UIController.h"

namespace ts::test {
namespace {

class HudLayout : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        MakeHudGame();
    }
    static Rect RectOf(GameObject& g) { return g.Get<RectTransform>()->GetScreenRect(); }
    // Allows half a pixel on each side, so that rounding in the scaled layout does not fail an
    // element lying exactly on the edge.
    static bool Inside(Rect inner, Rect outer) {
        return inner.xMin() >= outer.xMin() - 0.5f && inner.yMin() >= outer.yMin() - 0.5f &&
               inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
    }
};

// Phones and desktops, upright and on their side, from the smallest window to a large monitor.
const std::pair<int, int> kScreens[] = {{480, 854},  {854, 480},  {540, 960},   {1080, 2520}, {1280, 720},
                                        {1080, 1920}, {1920, 1080}, {2560, 1440}, {2560, 1080}, {1440, 2560}};

TEST_F(HudLayout, CountersAndButtonsStayOnTheScreenAndApart) {
    hud.ui->ShowDropControls(true);
    std::vector<GameObject*> topBar = {&hud.ui->CoinsText->gameObject(), &hud.ui->GemsText->gameObject(),
                                       &hud.settingsButton->gameObject()};
    std::vector<GameObject*> onScreen = topBar;
    for (Button* b : {hud.startButton, hud.freeCashButton, hud.switchButton}) onScreen.push_back(&b->gameObject());
    for (auto [w, h] : kScreens) {
        Platform::SetScreenSize(w, h);
        Rect screen{0, 0, float(w), float(h)};
        for (GameObject* g : onScreen) EXPECT_TRUE(Inside(RectOf(*g), screen)) << g->name() << " " << w << "x" << h;
        // Starting j after i compares each pair once and no element with itself. Six elements make
        // 15 pairs on each screen.
        for (size_t i = 0; i < onScreen.size(); ++i)
            for (size_t j = i + 1; j < onScreen.size(); ++j)
                EXPECT_FALSE(RectOf(*onScreen[i]).Overlaps(RectOf(*onScreen[j])))
                    << onScreen[i]->name() << " / " << onScreen[j]->name() << " " << w << "x" << h;
    }
}

TEST_F(HudLayout, DialogsFitEveryScreen) {
    std::vector<GameObject*> dialogs = {hud.ui->SettingsDialog.Get(), hud.ui->OfflineCoinsRewardDialog.Get(),
                                        hud.ui->NotifyDlg.Get(), hud.ui->AchievementNotification.Get(),
                                        hud.ui->OverlayDialog.Get(), hud.ui->StatsDlg.Get(), hud.shop};
    // All are open together, which is fine because each is compared with the screen and not with
    // the others.
    for (GameObject* d : dialogs) d->SetActive(true);
    for (auto [w, h] : kScreens) {
        Platform::SetScreenSize(w, h);
        Rect screen{0, 0, float(w), float(h)};
        for (GameObject* d : dialogs) {
            // A dialog's root is the dimmed screen and its panel a child; a pop-up is its own panel.
            Transform* first = d->transform().GetChild(0);
            // Tells the two kinds apart by name, a root "X" having a first child "XPanel".
            // Measuring the root of such a dialog would say nothing about its panel, so renaming a
            // panel weakens this test.
            bool framed = first && first->gameObject().name() == d->name() + "Panel";
            GameObject& panel = framed ? first->gameObject() : *d;
            EXPECT_TRUE(Inside(RectOf(panel), screen)) << panel.name() << " " << w << "x" << h;
        }
    }
}

TEST_F(HudLayout, EveryButtonIsABigTouchTarget) {
    // At the 1080-wide reference every pressable thing is at least 88 pixels on its shorter side.
    for (GameObject* d : {hud.ui->SettingsDialog.Get(), hud.ui->OfflineCoinsRewardDialog.Get(), hud.shop,
                          hud.roundOver, hud.ui->SwitchPlayerButton.Get()})
        d->SetActive(true);
    // Counts what was measured, because a loop that found no active control would otherwise pass.
    int checked = 0;
    std::vector<Selectable*> selectables;
    hud.root->GetAllInChildren<Selectable>(selectables);
    for (Selectable* s : selectables) {
        // Controls in dialogs left closed are skipped, so a new dialog is covered only once it is
        // added to the list above.
        if (!s->gameObject().activeInHierarchy()) continue;
        Rect r = RectOf(s->gameObject());
        // The shorter side decides: a button of 300 by 80 fails.
        EXPECT_GE(std::min(r.width, r.height), 88.f) << s->gameObject().name();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace ts::test
