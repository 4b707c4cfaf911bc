// A whole round and a purchase with nothing but a pad: SDL's virtual joystick stands in for it, and every
// press goes through SDL's game controller layer into the real game.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <optional>

#include "content/GameBuilder.h"
#include "engine/app/App.h"
#include "engine/app/GameControllers.h"
#include "engine/app/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialManager.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/SwipeController.h"
#include "game/ui/BuildingDialogs.h"
#include "game/ui/UIController.h"
#include "kivo/SponsorAdCard.h"
#include "support/FreshGame.h"
#include "support/VirtualPad.h"

using namespace ts;
using ts::test::FreshGame;
using ts::test::AttachVirtualPad;
using ts::test::VirtualPadStick;

namespace {

class GamepadPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh.emplace("pad", 11);
        if (!pads.Start()) GTEST_SKIP() << "no game controller support here";
        device = AttachVirtualPad();
        ASSERT_GE(device, 0) << SDL_GetError();
        scene = std::make_unique<Scene>();
        game = BuildGame(*scene);
        Frame();  // loads the save, and sees the pad plugged in
        stick = VirtualPadStick(device);
        ASSERT_NE(stick, nullptr);
    }
    void TearDown() override {
        scene.reset();
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        Input::Reset();
        fresh.reset();
    }

    void Frame() {
        pads.Poll();
        App::HeadlessFrame(*scene);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Press(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(stick, b, 1);
        Frame();
        SDL_JoystickSetVirtualButton(stick, b, 0);
        Frame();
    }
    void Lean(float x, float y) {
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-y * 32767));
    }
    Selectable* Ring() { return UISystem::Of(*scene).selected(); }
    // Moves the ring with the D-pad towards a button, as a player looking at the screen would.
    bool RingTo(Selectable* target) {
        if (!Ring()) Press(SDL_CONTROLLER_BUTTON_A);
        for (int i = 0; i < 30 && Ring() != target; ++i) {
            Rect from = UISystem::Of(*scene).SelectionRect();
            Rect to = target->gameObject().Get<RectTransform>()->GetScreenRect();
            float dx = (to.x + to.width / 2) - (from.x + from.width / 2);
            float dy = (to.y + to.height / 2) - (from.y + from.height / 2);
            if (std::abs(dy) > std::abs(dx))
                Press(dy > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            else
                Press(dx > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        }
        return Ring() == target;
    }
    void CloseAdvertWithThePad() {
        SponsorAdCard* card = game.hud.sponsor.card;
        for (int i = 0; i < 600 && card && card->Showing(); ++i) {
            if (game.hud.sponsor.close->IsInteractable() && RingTo(game.hud.sponsor.close)) Press(SDL_CONTROLLER_BUTTON_A);
            else Frame();
        }
    }

    std::optional<FreshGame> fresh;
    std::unique_ptr<Scene> scene;
    GameScene game;
    GameControllers pads;
    int device = -1;
    SDL_Joystick* stick = nullptr;
};

TEST_F(GamepadPlayTest, APadWalksPlaysARoundAndBuysWithoutTheMouse) {
    GameManager& gm = *game.gameManager;

    // The stick walks the avatar.
    Vec3 start = game.town.avatar->transform().position();
    Frames(60);  // the avatar stands still for a moment after the town opens
    Lean(0, 1);
    Frames(60);
    Lean(0, 0);
    Frames(10);
    EXPECT_GT(Distance(start, game.town.avatar->transform().position()), 1.f);

    // A shows the ring on PLAY, and A again presses it.
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(Ring(), game.hud.startButton);
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(gm.IsWaiting());
    for (int i = 0; i < 600 && game.drop.swipe->Timer > 0; ++i) Frame();
    ASSERT_LE(game.drop.swipe->Timer, 0.f);

    // Aimed hard right with the stick: the same throw as a tap on the right edge.
    Lean(1, 0);
    Frame();
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(gm.IsWaiting());
    EXPECT_FLOAT_EQ(game.drop.swipe->StartTouchPos.x, static_cast<float>(Platform::screenWidth()));
    EXPECT_EQ(Ring(), nullptr);  // the throw's A pressed no button

    // A shoulder button follows another member.
    Lean(0, 0);
    Frames(30);
    GameObject* followed = game.drop.camera->Target.Get();
    Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_NE(game.drop.camera->Target.Get(), followed);

    // Pulled out mid-drop while leaning, then plugged in again: nothing keeps nudging.
    Lean(0.8f, 0.8f);
    Frame();
    EXPECT_NE(Input::padStick().x, 0.f);
    SDL_JoystickDetachVirtual(device);
    device = -1;
    Frame();
    EXPECT_EQ(Input::padCount(), 0);
    EXPECT_EQ(Input::padStick().x, 0.f);
    device = AttachVirtualPad();
    Frame();
    stick = VirtualPadStick(device);
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(Input::padCount(), 1);

    for (int i = 0; i < 60 * 60 * 4 && !gm.IsGameOver(); ++i) Frame();
    ASSERT_TRUE(gm.IsGameOver());
    Frames(30);

    // The round-over screen: A shows the ring on NEXT, A presses it, and the town is back.
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(Ring(), game.hud.nextButton);
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(5);
    CloseAdvertWithThePad();
    EXPECT_FALSE(game.hud.roundOver->activeInHierarchy());

    // The town menu, the office, HIRE.
    gm.AddCoins(1e6, false);
    Frame();
    ASSERT_TRUE(RingTo(game.hud.menuButton));
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(game.hud.menu->activeInHierarchy());
    ASSERT_TRUE(RingTo(scene->Find("MenuOffice")->Get<Button>()));
    Press(SDL_CONTROLLER_BUTTON_A);
    GameObject* office = game.hud.ui->HireExtraPeopleDlg.Get();
    ASSERT_TRUE(office && office->activeInHierarchy());
    Button* hire = office->Get<OfficeDlgController>()->HireButton.Get();
    ASSERT_NE(hire, nullptr);
    int crew = gm.StartBods();
    ASSERT_TRUE(RingTo(hire));
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(gm.StartBods(), crew + 1);

    // B backs out of the dialog.
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(office->activeInHierarchy());
}

}  // namespace
