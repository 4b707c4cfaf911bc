/*
 * Checks the frame rate readout and the on-screen joystick by running frames or feeding touch
 * points and then measuring the result. The joystick's base and knob are read back as screen
 * rectangles, so positions are in pixels whatever the canvas scale. Its sizes follow the canvas
 * and the screen's shape, while the knob's reach stays at 75 pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Label.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UIController.h"
#include "game/ui/VirtualJoystick.h"

namespace ts::test {
namespace {

class HudGizmos : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        MakeHudGame();
        ui = hud.ui;
    }
    Vec2 Centre(const Weak<GameObject>& g) { return g->Get<RectTransform>()->GetScreenRect().center(); }
    Vec2 Size(const Weak<GameObject>& g) { return g->Get<RectTransform>()->GetScreenRect().size(); }
    UIController* ui = nullptr;
};

TEST_F(HudGizmos, FrameRateIsMeasuredOverEveryTwentiethFrame) {
    // Up to the first measurement, whatever the frames before it took.
    for (int i = 0; i < 40 && ui->FPS->text().empty(); ++i) scene->Frame(1.f / 30.f);
    // The loop stops on the frame that wrote the first reading, so the cases below begin at the
    // start of a new group of twenty. The limit of 40 only keeps a dead counter from looping for
    // ever.
    ASSERT_FALSE(ui->FPS->text().empty());
    struct Case {
        float delta;
        // The fraction is cut and not rounded: a frame of 1/59.5 s is 59.5 per second and reads
        // 59. Neighbouring cases read differently, so a change that came too early would show.
        const char* reads;
    } cases[] = {{0.025f, "40"}, {1.f / 59.5f, "59"}, {0.02f, "50"}};
    for (const Case& c : cases) {
        std::string before = ui->FPS->text();
        for (int i = 0; i < 19; ++i) {
            scene->Frame(c.delta);
            EXPECT_EQ(ui->FPS->text(), before) << "frame " << i;
        }
        scene->Frame(c.delta);
        EXPECT_EQ(ui->FPS->text(), c.reads);
    }
}

TEST_F(HudGizmos, KnobFollowsTheDragWithinReachOfTheBase) {
    ui->ShowInputGizmo(true);
    const Vec2 start{300, 400};
    // A drag beyond the reach keeps its direction. The last row moves by -120, -160, which is 200
    // long, and 75 / 200 = 0.375 of that is -45, -60.
    struct Case {
        Vec2 current;
        Vec2 knob;
    } cases[] = {
        {{500, 400}, {375, 400}},                              // 200 px right: held at the reach
        {{300, 430}, {300, 430}},                              // 30 px up: follows the finger
        {{300, 400}, {300, 400}},                              // no drag: on the base
        {{300 - 120, 400 - 160}, {300 - 45, 400 - 60}},       // 200 px down-left: 75 px along it
    };
    for (const Case& c : cases) {
        ui->UpdateInputGizmo({start.x, start.y, 0}, {c.current.x, c.current.y, 0});
        Vec2 base = Centre(ui->Input1), knob = Centre(ui->Input2);
        EXPECT_NEAR(base.x, start.x, 0.01f);
        EXPECT_NEAR(base.y, start.y, 0.01f);
        EXPECT_NEAR(knob.x, c.knob.x, 0.01f) << c.current.x << "," << c.current.y;
        EXPECT_NEAR(knob.y, c.knob.y, 0.01f) << c.current.x << "," << c.current.y;
    }
    Vec2 d = VirtualJoystick::Deflection(start, {500, 400});
    EXPECT_NEAR(d.x, 1.f, 1e-5f);
    EXPECT_NEAR(d.y, 0.f, 1e-5f);
    // Deflection is the drag as a share of the reach, so 37.5 of 75 pixels gives 0.5.
    Vec2 half = VirtualJoystick::Deflection(start, {300, 437.5f});
    EXPECT_NEAR(half.y, 0.5f, 1e-5f);
    // A coordinate that is not a number has to come out as 0, or it would spread into whatever is
    // computed from the deflection.
    Vec2 none = VirtualJoystick::Deflection(start, {NAN, 400});
    EXPECT_EQ(none.x, 0.f);
    // Hiding the base takes the knob with it.
    ui->ShowInputGizmo(false);
    EXPECT_FALSE(ui->Input2->activeInHierarchy());
}

TEST_F(HudGizmos, JoystickIsSmallerOnAPortraitScreen) {
    ui->ShowInputGizmo(true);
    ui->UpdateInputGizmo({300, 400, 0}, {500, 400, 0});
    // Measured now but compared only at the end, after the loop has been through the other
    // screens.
    Vec2 portraitBase = Size(ui->Input1), portraitKnob = Size(ui->Input2);
    // Still 75 px of travel, whatever the scale.
    EXPECT_NEAR(Centre(ui->Input2).x - Centre(ui->Input1).x, 75.f, 0.01f);
    // The square screen belongs to the full-size cases, so only a screen taller than it is wide
    // gets the smaller joystick.
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1200, 1200}}) {
        Platform::SetScreenSize(w, h);
        ui->UpdateInputGizmo({300, 400, 0}, {500, 400, 0});
        float canvas = hud.canvas->scaleFactor();
        // The parts' sizes are their canvas sizes at scale 1 here, and 0.8 of that on the portrait screen.
        EXPECT_NEAR(Size(ui->Input1).x, 220 * canvas, 0.05f) << w << "x" << h;
        EXPECT_NEAR(Size(ui->Input2).x, 110 * canvas, 0.05f) << w << "x" << h;
        EXPECT_NEAR(Centre(ui->Input2).x - Centre(ui->Input1).x, 75.f, 0.01f);
    }
    // Back to portrait just to read its canvas scale. The base should have been 220 * 0.8 = 176
    // canvas units and the knob 88.
    Platform::SetScreenSize(1080, 1920);
    float canvas = hud.canvas->scaleFactor();
    EXPECT_NEAR(portraitBase.x, 220 * canvas * 0.8f, 0.05f);
    EXPECT_NEAR(portraitKnob.x, 110 * canvas * 0.8f, 0.05f);
}

}  // namespace
}  // namespace ts::test
