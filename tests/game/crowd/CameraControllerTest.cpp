/*
 * Checks which crowd member the spectator camera follows, when it changes, and how it moves there.
 * The fixture spawns three members, starts a drop and gives the members speeds by hand. Tests then
 * call camera->Step with a fixed dt, so the timers run down by known amounts. TargetChangeTimer
 * decides when a new member may be chosen, and SwitchTimer eases the camera in after a change. The
 * last tests cover the overview positions and the Slerp that the movement uses.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/crowd/CrowdFixture.h"

namespace ts::test {

class CameraControllerTest : public CrowdFixture {
protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        // Keeps the caption in a string, so tests can check the announced member without a
        // display.
        camera->SetSpectator = [this](const std::string& s) { spectator = s; };
        Spawn(3);
        for (int i = 0; i < 3; ++i)
            for (Rigidbody* b : Member(i).Parts()) {
                // The bodies are set free to move but without gravity, so falling does not add to
                // the speeds the tests set.
                b->SetKinematic(false);
                b->SetUseGravity(false);
            }
        game->StartDrop({0, 0, 0});
    }
    void Speed(int member, float speed) { Member(member).PhysicsBody()->SetVelocity({speed, 0, 0}); }
    GameObject* Person(int i) { return crowd->GetPerson(i); }
    static constexpr float dt = 0.02f;
    std::string spectator;
};

TEST_F(CameraControllerTest, SetupFollowsTheFirstMemberWhileAllStand) {
    camera->Setup();
    EXPECT_EQ(camera->Target.Get(), Person(0));
    EXPECT_EQ(spectator, "Spectating Member0");
}

TEST_F(CameraControllerTest, AfterThePauseTheFastestMemberIsChosen) {
    Speed(0, 2);
    Speed(1, 9);
    Speed(2, 9);  // a tie goes to the first in child order
    camera->Pause(1.f);
    int steps = 0;
    while (!camera->Target.Get() && steps < 100) {
        camera->Step(dt);
        ++steps;
    }
    // One second divided by 0.02 gives 50 steps.
    EXPECT_NEAR(steps, 50, 1);  // one second of steps, give or take the rounding of the countdown
    EXPECT_EQ(camera->Target.Get(), Person(1));
    EXPECT_EQ(spectator, "Spectating Member1");
    // The step that chooses the member also counts down once, so 0.5 has already become 0.48.
    EXPECT_FLOAT_EQ(camera->SwitchTimer, 0.5f - dt);
    EXPECT_NEAR(camera->TargetChangeTimer, 3.f, dt + 1e-4f);  // 3 added to what was left
}

TEST_F(CameraControllerTest, SameFastestMemberIsReconsideredEveryStepWithoutANewEaseIn) {
    Speed(2, 30);
    camera->Target.Reset(Person(2));
    // Runs out in the first step: 0.01 becomes -0.01, then -0.03. Choosing the same member again
    // does not refill it, so the choice stays open at every step.
    camera->TargetChangeTimer = 0.01f;
    camera->SwitchTimer = 0.3f;
    camera->Step(dt);
    camera->Step(dt);
    EXPECT_EQ(camera->Target.Get(), Person(2));
    // The ease-in goes on from 0.3 to 0.26; a restart would have put it back near 0.5.
    EXPECT_NEAR(camera->SwitchTimer, 0.3f - 2 * dt, 1e-5f);
    EXPECT_LT(camera->TargetChangeTimer, 0.f);
    Speed(0, 40);
    camera->Step(dt);
    // The timer was already below zero, so the new fastest member is taken at the very next step.
    EXPECT_EQ(camera->Target.Get(), Person(0));
    EXPECT_GT(camera->TargetChangeTimer, 2.9f);
}

TEST_F(CameraControllerTest, FollowSpeedGrowsWithTheMembersSpeed) {
    // The figures follow 10 + speed / 10 with a ceiling of 20, so 50 gives 15 while 100 and 400
    // both give 20.
    for (auto [speed, follow] : {std::pair{0.f, 10.f}, std::pair{50.f, 15.f}, std::pair{100.f, 20.f},
                                 std::pair{400.f, 20.f}}) {
        Speed(0, speed);
        camera->PlayerCrowdMemberController.Reset(&Member(0));
        EXPECT_NEAR(camera->FollowSpeed(), follow, 1e-3f) << speed;
    }
    // With no member to follow, the base speed of 10 applies.
    camera->PlayerCrowdMemberController.Reset();
    EXPECT_FLOAT_EQ(camera->FollowSpeed(), 10.f);
}

TEST_F(CameraControllerTest, EaseInStartsFromStandstillAndReachesFullSpeedInHalfASecond) {
    Speed(1, 5);
    camera->transform().SetPosition({0, 50, 50});
    camera->TargetChangeTimer = 0;
    camera->Step(dt);  // change of member: follow speed 0 this step
    ASSERT_EQ(camera->Target.Get(), Person(1));
    EXPECT_EQ(camera->transform().position(), (Vec3{0, 50, 50}));
    // The step above left 0.48 on the timer, so 25 more steps of 0.02 take it just below zero.
    for (int i = 0; i < 25; ++i) camera->Step(dt);
    EXPECT_LE(camera->SwitchTimer, 0.f);
    Vec3 before = camera->transform().position();
    // Position and goal are taken before the step, so the expected value starts from the same
    // inputs as the step itself.
    Vec3 goal = Person(1)->transform().position() + camera->CameraOffset;
    camera->Step(dt);
    Vec3 expected = CameraController::Slerp(before, goal, camera->FollowSpeed() * dt);
    EXPECT_NEAR(Distance(camera->transform().position(), expected), 0.f, 1e-3f);
}

TEST_F(CameraControllerTest, SwitchFocusCyclesThroughTheCrowdAndHoldsFourSeconds) {
    // The cycle starts from member 0, so the first switch goes to 1 and the third wraps round.
    for (int expected : {1, 2, 0}) {
        camera->SwitchFocus();
        EXPECT_EQ(camera->Target.Get(), Person(expected));
        EXPECT_EQ(spectator, "Spectating Member" + std::to_string(expected));
        // Set to 4 each time and not added to, so quick repeated switches do not pile up a longer
        // hold.
        EXPECT_FLOAT_EQ(camera->TargetChangeTimer, 4.f);
    }
}

TEST_F(CameraControllerTest, OverviewWhileWaitingAndAfterTheDrop) {
    game->GameOver(false);
    camera->Step(dt);
    // The height is fixed, but the distance follows the radius of the current mountain.
    EXPECT_EQ(camera->transform().position(), (Vec3{0, 31, MountainGenerator::Current().MaxRadius - 10}));
    Vec3 look = (crowd->AveragePos() - camera->transform().position()).Normalized();
    EXPECT_NEAR(Dot(camera->transform().forward(), look), 1.f, 1e-4f);
    camera->Restart();
    // Restart puts the camera 10 higher and 15 farther out than the overview after the drop.
    EXPECT_EQ(camera->transform().position(), (Vec3{0, 41, MountainGenerator::Current().MaxRadius + 5}));
}

TEST(CameraSlerpTest, TurnsTheDirectionAndBlendsTheLength) {
    Vec3 half = CameraController::Slerp({2, 0, 0}, {0, 4, 0}, 0.5f);
    // Halfway between lengths 2 and 4 is 3, and halfway between the x and y axes makes both parts
    // about 2.12. A straight blend would give (1, 2, 0), which is shorter.
    EXPECT_NEAR(half.Length(), 3.f, 1e-5f);
    EXPECT_NEAR(half.x, half.y, 1e-5f);
    // The fraction is held to the range 0 to 1: 7 ends at the goal and -1 stays at the start. At a
    // follow speed of 20, a step longer than 0.05 s would otherwise overshoot.
    EXPECT_NEAR(Distance(CameraController::Slerp({1, 2, 3}, {4, 5, 6}, 7.f), {4, 5, 6}), 0.f, 1e-5f);
    Vec3 none = CameraController::Slerp({1, 2, 3}, {4, 5, 6}, -1.f);
    EXPECT_NEAR(Distance(none, {1, 2, 3}), 0.f, 1e-5f);
}

}  // namespace ts::test
