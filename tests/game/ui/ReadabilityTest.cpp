// The UI size and the high-contrast look: set in the settings dialog, shown at once, kept by the save,
// and a layout that holds at every size on portrait and landscape screens.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIContrast.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UIController.h"

namespace ts::test {
namespace {

class Readability : public HudFixture {
protected:
    void TearDown() override {
        UIContrast::SetHigh(false);
        HudFixture::TearDown();
    }
    void Frame() {
        scene->Frame(1.f / 60.f);
        Input::EndFrame();
    }
    void Click(Component& c) {
        ASSERT_TRUE(UISystem::Of(*scene).ClickAt(CentreOf(c))) << c.gameObject().name();
        Frame();
    }
    Button& Find(const std::string& name) { return *scene->Find(name)->Get<Button>(); }
    void OpenSettings() {
        Click(*hud.settingsButton);
        ASSERT_TRUE(hud.ui->SettingsDialog->activeInHierarchy());
    }
};

TEST_F(Readability, TheSettingsApplyAtOnceAndComeBackAfterARestart) {
    MakeHudGame();
    OpenSettings();
    Rect before = hud.settingsBack->gameObject().Get<RectTransform>()->GetScreenRect();
    Click(Find("UiScaleLarger"));
    EXPECT_EQ(gm->UiScale(), 110);
    EXPECT_EQ(hud.ui->UiScaleText->text(), "110%");
    EXPECT_FLOAT_EQ(hud.canvas->userScale(), 1.1f);
    EXPECT_GT(hud.settingsBack->gameObject().Get<RectTransform>()->GetScreenRect().width, before.width * 1.05f);
    for (int i = 0; i < 10; ++i) Click(Find("UiScaleLarger"));
    EXPECT_EQ(gm->UiScale(), 150);  // the largest
    for (int i = 0; i < 12; ++i) Click(Find("UiScaleSmaller"));
    EXPECT_EQ(gm->UiScale(), 80);  // the smallest
    Click(Find("UiScaleLarger"));
    Click(*hud.highContrastToggle);
    EXPECT_TRUE(gm->HighContrast());
    EXPECT_TRUE(UIContrast::high());

    // A new session reads the save.
    scene.reset();
    fresh->Restart();
    MakeHudGame();
    EXPECT_EQ(gm->UiScale(), 90);
    EXPECT_TRUE(gm->HighContrast());
    EXPECT_FLOAT_EQ(hud.canvas->userScale(), 0.9f);
    OpenSettings();
    EXPECT_TRUE(hud.highContrastToggle->isOn());
    EXPECT_EQ(hud.ui->UiScaleText->text(), "90%");
    Click(*hud.highContrastToggle);
    EXPECT_FALSE(UIContrast::high());
}

// What must stay whole and apart: the dialog's buttons, and the counters and buttons always on screen.
TEST_F(Readability, TheLayoutHoldsAtEverySizeInBothOrientations) {
    MakeHudGame();
    OpenSettings();
    std::vector<GameObject*> dialogParts = {&hud.settingsBack->gameObject(), &Find("UiScaleLarger").gameObject(),
                                            &Find("UiScaleSmaller").gameObject(), &hud.highContrastToggle->gameObject(),
                                            &hud.audioToggle->gameObject(), &hud.ui->SettingsDialog->transform().GetChild(0)->gameObject()};
    for (int percent : {80, 100, 120, 150}) {
        for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1920, 1080}, std::pair{1280, 720}}) {
            SCOPED_TRACE(std::to_string(percent) + "% " + std::to_string(w) + "x" + std::to_string(h));
            Platform::SetScreenSize(w, h);
            gm->SetUiScale(percent);
            Frame();
            Rect screen{0, 0, float(w), float(h)};
            auto inside = [&](const Rect& r) {
                return r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= screen.xMax() + 0.5f &&
                       r.yMax() <= screen.yMax() + 0.5f;
            };
            for (GameObject* g : dialogParts) EXPECT_TRUE(inside(g->Get<RectTransform>()->GetScreenRect())) << g->name();
            // The UI size row's controls stay apart from each other.
            Rect smaller = Find("UiScaleSmaller").gameObject().Get<RectTransform>()->GetScreenRect();
            Rect larger = Find("UiScaleLarger").gameObject().Get<RectTransform>()->GetScreenRect();
            EXPECT_LT(smaller.xMax(), larger.xMin());
            // The top bar: cash, gems and the gear are on the screen and do not overlap.
            Rect cash = hud.ui->CoinsText->transform().parent()->gameObject().Get<RectTransform>()->GetScreenRect();
            Rect gems = hud.ui->GemsText->transform().parent()->gameObject().Get<RectTransform>()->GetScreenRect();
            Rect gear = hud.settingsButton->gameObject().Get<RectTransform>()->GetScreenRect();
            for (Rect r : {cash, gems, gear}) EXPECT_TRUE(inside(r));
            EXPECT_LE(cash.xMax(), gems.xMin());
            EXPECT_LE(gems.xMax(), gear.xMin());
            // The town's PLAY and MENU stay side by side.
            Rect play = hud.startButton->gameObject().Get<RectTransform>()->GetScreenRect();
            Rect menu = hud.menuButton->gameObject().Get<RectTransform>()->GetScreenRect();
            EXPECT_TRUE(inside(play) && inside(menu));
            EXPECT_LE(menu.xMax(), play.xMin());
            // The round-over's figures keep room for their twenty lines, clear of NEXT.
            RectTransform& stats = *scene->FindIncludingInactive("Stats1Text")->Get<RectTransform>();
            Rect figures = stats.GetScreenRect();
            float line = 30 * stats.Space().scale.y;
            Rect next = hud.nextButton->gameObject().Get<RectTransform>()->GetScreenRect();
            EXPECT_TRUE(inside(figures) && inside(next));
            EXPECT_GE(figures.height / line, 19.5f);
            EXPECT_GE(figures.yMin(), next.yMax());
            // The round-over screen lies below the counters: they never sit on its corners.
            Rect over = scene->FindIncludingInactive("RoundOver")->Get<RectTransform>()->GetScreenRect();
            EXPECT_TRUE(inside(over));
            for (Rect r : {cash, gems, gear}) EXPECT_LE(over.yMax(), r.yMin() + 0.5f);
            // The tutorial's words sit between the top bar and the town's buttons.
            Rect words = hud.ui->OverlayDialog->Get<RectTransform>()->GetScreenRect();
            EXPECT_TRUE(inside(words));
            EXPECT_GE(words.yMin(), std::max(play.yMax(), menu.yMax()));
            EXPECT_LE(words.yMax(), std::min(cash.yMin(), gear.yMin()));
        }
    }
}

}  // namespace
}  // namespace ts::test
