// A press that goes down and up between two physics steps still reaches the behaviour that reads it, in
// Update or in FixedUpdate, once.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace ts;

namespace {

struct PressCounter : Behaviour {
    int inUpdate = 0, inStep = 0, clicksInStep = 0;
    void Update() override { inUpdate += Input::GetKeyDown(Key::Space); }
    void FixedUpdate() override {
        inStep += Input::GetKeyDown(Key::Space);
        clicksInStep += Input::GetMouseButtonDown(0);
    }
};

class InputStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        counter = &scene.Create("Counter").Add<PressCounter>();
    }
    void TearDown() override { Input::Reset(); }
    // One frame as the app runs it: events, the scene's frame, then the end of the frame's input.
    void Frame(float dt, bool tap) {
        if (tap) {
            Input::SetKey(Key::Space, true);
            Input::SetKey(Key::Space, false);
            Input::SetMouseButton(0, true);
            Input::SetMouseButton(0, false);
        }
        scene.Frame(dt);
        Input::EndFrame();
    }
    Scene scene;
    PressCounter* counter = nullptr;
};

}  // namespace

TEST_F(InputStepTest, ShortPressesReachUpdateAndFixedUpdateOnceEach) {
    const float step = Time::fixedDeltaTime;
    struct Case {
        const char* name;
        float frame;  // frame length; shorter than a step means frames without a step
    } cases[] = {{"frames of a quarter step", step / 4}, {"frames of one step", step}, {"frames of three steps", step * 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counter->inUpdate = counter->inStep = counter->clicksInStep = 0;
        Frame(c.frame, false);
        const int presses = 8;
        for (int i = 0; i < presses; ++i) {
            Frame(c.frame, true);
            // Let a step run before the next press, as a player's presses are far apart.
            for (int k = 0; k < 4; ++k) Frame(c.frame, false);
        }
        EXPECT_EQ(counter->inUpdate, presses);
        EXPECT_EQ(counter->inStep, presses);
        EXPECT_EQ(counter->clicksInStep, presses);
    }
}
