/*
 * Drives the quality control with invented times and checks which level and frame rate it settles
 * on, then covers the input block and delayed actions with real scene frames. Each measurement
 * starts by setting TimeCounter to zero and feeds AdaptQuality evenly spaced times. Because t is
 * passed by reference, successive measurements continue on one timeline.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/core/Utils.h"

using namespace ts;
using ts::test::GameFixture;

class ArchonTest : public GameFixture {
protected:
    Archon& archon() { return *scene->Find("Root")->Get<Archon>(); }
    // One whole measurement from a fresh counter, every frame dt long.
    static void Measure(Archon& a, double& t, double dt) {
        // Read once, because AdaptQuality may change the target rate during the loop. The loop
        // makes rate + 1 calls, which enclose exactly rate gaps of dt.
        int rate = Platform::targetFrameRate();
        for (int i = 0; i <= rate; ++i) {
            a.AdaptQuality(t);
            t += dt;
        }
    }
};

TEST_F(ArchonTest, SlowDeviceDropsAQualityLevelAndWaitsFourSeconds) {
    MakeGame();
    Archon& a = archon();
    EXPECT_EQ(Platform::targetFrameRate(), 60);
    a.TimeCounter = 0;
    double t = 100;
    Measure(a, t, 2.5 / 60);  // 60 frames in 2.5 s
    EXPECT_EQ(a.QualityLevel, 1);
    EXPECT_EQ(Platform::qualityLevel(), 1);
    EXPECT_EQ(Platform::targetFrameRate(), 60);
    // The wait is stored as a negative frame count: four seconds at 60 frames is 240, and at the
    // lowest level's 30 frames it is 120.
    EXPECT_EQ(a.TimeCounter, -240);

    // At the lowest level the target is 30 frames a second and a measurement spans 30 frames.
    a.TimeCounter = 0;
    Measure(a, t, 2.5 / 60);
    EXPECT_EQ(a.QualityLevel, 0);
    EXPECT_EQ(Platform::targetFrameRate(), 30);
    EXPECT_EQ(a.TimeCounter, -120);
    a.TimeCounter = 0;
    Measure(a, t, 2.5 / 30);
    EXPECT_EQ(a.QualityLevel, 0);  // never below the lowest
    EXPECT_EQ(a.TimeCounter, 0);
}

TEST_F(ArchonTest, FastDeviceClimbsBackButNeverAboveTheTop) {
    MakeGame();
    Archon& a = archon();
    a.QualityLevel = a.TargetQualityLevel = 0;
    Platform::SetTargetFrameRate(30);
    double t = 0;
    a.TimeCounter = 0;
    Measure(a, t, 1.0 / 30);  // 30 frames in 1 s
    EXPECT_EQ(a.QualityLevel, 1);
    EXPECT_EQ(Platform::targetFrameRate(), 60);
    // One climb leads from level 1 to 2, so three fast measurements would overshoot if the top
    // level did not hold.
    for (int i = 0; i < 3; ++i) {
        a.TimeCounter = 0;
        Measure(a, t, 1.0 / 60);
    }
    EXPECT_EQ(a.QualityLevel, 2);
    EXPECT_EQ(a.TargetQualityLevel, 2);
}

TEST_F(ArchonTest, InputBlockCountsDownWithTheFrame) {
    MakeGame();
    Archon& a = archon();
    a.BlockInput(0.1f);
    EXPECT_TRUE(a.IsInputBlocked());
    for (int i = 0; i < 10; ++i) scene->Frame(1.f / 60.f);
    EXPECT_FALSE(a.IsInputBlocked());
    EXPECT_EQ(Archon::Instance(), &a);
}

TEST_F(ArchonTest, DelayedActionsRunOnTheRootAfterGameTime) {
    MakeGame();
    int ran = 0;
    ASSERT_TRUE(Utils::RunafterTime(0.5f, [&] { ++ran; }));
    // 24 frames make 0.48 s, before the action is due; two more reach 0.52 s, clear of rounding at
    // exactly 0.5.
    for (int i = 0; i < 24; ++i) scene->Frame(0.02f);
    EXPECT_EQ(ran, 0);
    for (int i = 0; i < 2; ++i) scene->Frame(0.02f);
    EXPECT_EQ(ran, 1);
    // With the scene gone there is no root to carry the action, so the request reports false.
    scene.reset();
    EXPECT_FALSE(Utils::RunafterTime(0.5f, [] {}));
}
