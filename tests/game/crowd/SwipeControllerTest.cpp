/*
 * Checks how a tap or click becomes the launch: the throw worked out from its position, and the
 * short delay after Restart before one is accepted. Input is fed by hand and frames are stepped
 * one at a time; a launch shows as IsGameOver turning false. Each launch uses up the arming until
 * the next Restart.
 */
#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "game/crowd/CrowdFixture.h"
#include "game/crowd/SwipeController.h"

namespace ts::test {

class SwipeControllerTest : public CrowdFixture {
protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        swipe = &scene->Create("Swipe").Add<SwipeController>();
        platform = &scene->Create("StartPlatform");
        game->StartPlatform = platform;
        Platform::SetScreenSize(1080, 1920);
    }
    void Frame(float dt = 0.05f) {
        scene->Frame(dt);
        // Closes the input frame after the scene has read it, so a press counts as new for one
        // frame only.
        Input::EndFrame();
    }
    void Tap(Vec2 at) {
        Input::SetTouches({{0, at, TouchPhase::Began}});
        Frame();
        Input::SetTouches({});
    }
    SwipeController* swipe = nullptr;
    GameObject* platform = nullptr;
};

TEST_F(SwipeControllerTest, TapPositionGivesTheThrow) {
    struct Case {
        float x, y;
        Vec3 velocity;
    };
    // With a width of 1080, x is (540 - tap x) / 50, held at -25: 2000 would give -29.2. The lift
    // is 10 + y / 100, so 1920 gives 29.2.
    for (const Case& c : {Case{540, 0, {0, 10, -8}}, Case{2000, 0, {-25, 10, -8}}, Case{0, 0, {10.8f, 10, -8}},
                          Case{540, 1920, {0, 29.2f, -8}}}) {
        Vec3 v = SwipeController::VelocityForTap({c.x, c.y, 0}, 1080);
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << c.x;
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << c.y;
        EXPECT_FLOAT_EQ(v.z, -8.f);
    }
}

TEST_F(SwipeControllerTest, TapLaunchesOnlyOnceArmed) {
    swipe->Restart();
    Frame(0.1f);
    Tap({540, 300});  // 0.1 s after arming (the tap's own frame counts after it)
    EXPECT_TRUE(game->IsGameOver());
    // By the second tap 0.1 + 0.05 + 0.1 = 0.25 s have passed, and the refused tap has not used up
    // the arming.
    Frame(0.1f);
    Tap({540, 300});
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_TRUE(swipe->Touching);
    EXPECT_EQ(swipe->StartTouchPos, (Vec3{540, 300, 0}));
    // The launching frame already takes its own 0.05 s off the timer.
    EXPECT_EQ(swipe->Timer, SwipeController::kDisarmed - 0.05f);
    EXPECT_NEAR(platform->transform().position().z, MountainGenerator::Current().MaxRadius + 10.f, 1e-4f);
}

TEST_F(SwipeControllerTest, SecondTapWaitsForTheNextRestart) {
    swipe->Restart();
    Frame(0.25f);
    Tap({100, 100});
    float startTime = swipe->StartTime;
    // Waits well past the arming delay, so the delay cannot be what refuses the second tap.
    Frame(1.f);
    Tap({900, 900});
    EXPECT_EQ(swipe->StartTime, startTime);
    EXPECT_EQ(swipe->StartTouchPos, (Vec3{100, 100, 0}));
}

TEST_F(SwipeControllerTest, FingerHeldAcrossTheArmingDoesNotLaunch) {
    swipe->Restart();
    Input::SetTouches({{0, {540, 300}, TouchPhase::Began}});
    Frame(0.1f);
    for (int i = 0; i < 10; ++i) {
        // The finger stays down for 0.5 s, past the arming, but its Began came too early and a
        // Stationary touch does not launch.
        Input::SetTouches({{0, {540, 300}, TouchPhase::Stationary}});
        Frame();
    }
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_FALSE(swipe->Touching);
}

TEST_F(SwipeControllerTest, MouseButtonLaunchesWhenNoTouch) {
    swipe->Restart();
    Frame(0.3f);
    Input::SetMousePosition({540, 0});
    Input::SetMouseButton(0, true);
    Frame();
    EXPECT_FALSE(game->IsGameOver());
}

}  // namespace ts::test
