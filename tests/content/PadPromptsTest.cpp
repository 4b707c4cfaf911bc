// The prompts name the pad's buttons while the player plays with one, and go back to tapping when the mouse or a
// finger is used again.
#include <gtest/gtest.h>

#include <optional>

#include "content/GameBuilder.h"
#include "content/HeadlessPlay.h"
#include "content/PadGlyphs.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/ui/UIController.h"
#include "support/FreshGame.h"

using namespace ts;
using ts::test::FreshGame;

namespace {

class PadPromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh.emplace("padprompts", 3, TutorialManager::kMaxStage);
        game = BuildGame(*scene);
        App::HeadlessFrame(*scene);
        game.gameManager->SetStartBods(3);
    }
    void TearDown() override {
        scene.reset();
        fresh.reset();
        Input::Reset();
    }
    // The glyph of a pad button drawn on an element: there, and showing.
    static bool GlyphShows(GameObject& element, const char* sprite) {
        std::vector<Image*> images;
        element.GetAllInChildren(images, true);
        for (Image* i : images)
            if (i->sprite() == sprite && i->isActiveAndEnabled()) return true;
        return false;
    }
    static const std::string& TextOf(GameObject& g) { return g.GetInChildren<Label>(true)->text(); }
    void UseMouse() {
        Input::SetMousePosition(Input::mousePosition() + Vec2{50, 50});
        App::HeadlessFrame(*scene);
    }
    void UsePad() {
        Input::SetPadStick({0.01f, 0});  // a touch of the stick that aims nowhere in particular
        App::HeadlessFrame(*scene);
        Input::SetPadStick({});
    }

    std::optional<FreshGame> fresh;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    GameScene game;
};

}  // namespace

TEST_F(PadPromptsTest, TheLaunchAndTheSwitchNameThePadsButtonsWhileItIsInUse) {
    StartRound(*scene, game);
    GameObject& tap = *game.hud.ui->TapToLaunchText.Get();
    ASSERT_TRUE(tap.activeInHierarchy());
    EXPECT_EQ(TextOf(tap), "TAP TO LAUNCH");
    EXPECT_TRUE(GlyphShows(tap, "icon_tap"));
    EXPECT_FALSE(GlyphShows(tap, PadGlyphs::kA));

    UsePad();
    EXPECT_EQ(TextOf(tap), "LAUNCH");
    EXPECT_TRUE(GlyphShows(tap, PadGlyphs::kA));
    EXPECT_FALSE(GlyphShows(tap, "icon_tap"));

    UseMouse();
    EXPECT_EQ(TextOf(tap), "TAP TO LAUNCH");
    EXPECT_TRUE(GlyphShows(tap, "icon_tap"));
    EXPECT_FALSE(GlyphShows(tap, PadGlyphs::kA));

    // The pad throws, then the switch button carries its shoulder button.
    PressPadButton(*scene, PadButton::A);
    ASSERT_FALSE(game.gameManager->IsWaiting());
    for (int i = 0; i < 90; ++i) App::HeadlessFrame(*scene);
    GameObject& switchButton = *game.hud.ui->SwitchPlayerButton.Get();
    ASSERT_TRUE(switchButton.activeInHierarchy());
    EXPECT_TRUE(GlyphShows(switchButton, PadGlyphs::kShoulder));
    UseMouse();
    EXPECT_FALSE(GlyphShows(switchButton, PadGlyphs::kShoulder));
}

TEST_F(PadPromptsTest, DialogsShowWhichButtonBacksOut) {
    game.hud.settingsButton->onClick.Invoke();
    App::HeadlessFrame(*scene);
    GameObject* close = scene->Find("SettingsDialogClose");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(GlyphShows(*close, PadGlyphs::kB));
    UsePad();
    EXPECT_TRUE(GlyphShows(*close, PadGlyphs::kB));
    // B does what its glyph says.
    PressPadButton(*scene, PadButton::B);
    EXPECT_FALSE(close->activeInHierarchy());
}
