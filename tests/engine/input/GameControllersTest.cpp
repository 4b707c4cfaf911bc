// Pads through SDL's game controller layer, with SDL's virtual joystick standing in for a real pad.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/app/GameControllers.h"
#include "engine/input/Input.h"
#include "support/VirtualPad.h"

namespace ts::test {
namespace {

class GameControllersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        if (!pads.Start()) GTEST_SKIP() << "no game controller support here";
    }
    void TearDown() override {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        Input::Reset();
    }
    // A standard pad plugged in, and seen by the controllers.
    int Plug() {
        device = AttachVirtualPad();
        pads.Poll();
        return device;
    }
    SDL_Joystick* Stick() { return VirtualPadStick(device); }

    GameControllers pads;
    int device = -1;
};

TEST_F(GameControllersTest, APadPluggedInFeedsButtonsAndStickAndLetsGoWhenPulledOut) {
    ASSERT_GE(Plug(), 0) << SDL_GetError();
    EXPECT_EQ(pads.count(), 1);
    EXPECT_EQ(Input::padCount(), 1);
    SDL_Joystick* js = Stick();
    ASSERT_NE(js, nullptr);

    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTY, 0);
    pads.Poll();
    EXPECT_TRUE(Input::GetPadButton(PadButton::A));
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
    EXPECT_NEAR(Input::padStick().x, 1.f, 1e-3f);
    EXPECT_NEAR(Input::padStick().y, 0.f, 1e-3f);
    Input::EndFrame();
    EXPECT_FALSE(Input::GetPadButtonDown(PadButton::A));  // went down once
    EXPECT_TRUE(Input::GetPadButton(PadButton::A));

    // Pushed up (SDL's axis grows downwards), the stick reads y up.
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    pads.Poll();
    EXPECT_NEAR(Input::padStick().y, 1.f, 1e-3f);
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::RightShoulder));

    // Pulled out while held: nothing stays pressed or leaning.
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    device = -1;
    pads.Poll();
    EXPECT_EQ(pads.count(), 0);
    EXPECT_EQ(Input::padCount(), 0);
    EXPECT_FALSE(Input::GetPadButton(PadButton::A));
    EXPECT_EQ(Input::padStick().x, 0.f);
    EXPECT_EQ(Input::padStick().y, 0.f);

    // And a pad plugged in again works again.
    ASSERT_GE(Plug(), 0);
    SDL_JoystickSetVirtualButton(Stick(), SDL_CONTROLLER_BUTTON_B, 1);
    pads.Poll();
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::B));
}

TEST(GameControllersStick, TheDeadZoneIsTakenOutAndTheLeanCapped) {
    struct Case {
        int x, y;
        float wantX, wantY;
    } cases[] = {
        {0, 0, 0, 0},
        {5000, -5000, 0, 0},  // resting a little off centre
        {32767, 0, 1, 0},
        {-32768, 0, -1, 0},
        {0, 32767, 0, -1},
        {32767, 32767, 0.7071f, -0.7071f},  // a corner is no faster than straight ahead
    };
    for (const Case& c : cases) {
        float s[2];
        GameControllers::StickFromAxes(c.x, c.y, s);
        EXPECT_NEAR(s[0], c.wantX, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(s[1], c.wantY, 1e-3f) << c.x << "," << c.y;
    }
    // Half way between the dead zone's edge and full tilt leans half.
    float s[2];
    float mid = GameControllers::kDeadZone + (1.f - GameControllers::kDeadZone) * 0.5f;
    GameControllers::StickFromAxes(static_cast<int>(mid * 32767.f), 0, s);
    EXPECT_NEAR(s[0], 0.5f, 1e-3f);
}

}  // namespace
}  // namespace ts::test
