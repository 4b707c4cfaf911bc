/*
 * Steps a small scene in fixed time to watch the town's figures: followers walking timed paths,
 * animals switching between idling and wandering, areas that show or hide a subject, and sitters.
 * Much of it feeds in extreme values, such as empty paths, zero speeds and certain chances, and
 * expects finite positions and no hang. Behaviour advances only through frames, so most checks
 * follow a number of steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/town/AnimalController.h"
#include "game/town/HorseController.h"
#include "game/town/PathFollower.h"
#include "game/town/SetAnimController.h"
#include "game/town/VisibilityController.h"

using namespace ts;

namespace {

// Time, Platform and Random are global, so SetUp resets them to keep one test's clock, screen or
// draws out of the next. The screen starts in portrait.
class TownLifeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Platform::Reset();
        Platform::SetScreenSize(540, 960);
        Random::InitState(11);
    }
    // One frame per fixed step; 50 steps make one second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(Time::fixedDeltaTime);
    }
    // A character with an animator, and a follower playing path for it.
    PathFollower& Follower(std::vector<PathNode> path, Vec3 at = {5, 0, 5}) {
        // Path positions count from where the person stands at the start, which is why the tests
        // add 5 to what they expect.
        GameObject& person = scene.Create("Person");
        person.transform().SetPosition(at);
        animator = &scene.Create("Model", &person).Add<Animator>();
        auto& f = scene.Create("Follower").Add<PathFollower>();
        f.Path = std::move(path);
        f.SetTarget(&person);
        // The members point to the latest person only. Followers made earlier stay in the scene
        // and keep running.
        target = &person;
        return f;
    }
    static bool Finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

    Scene scene;
    Animator* animator = nullptr;
    GameObject* target = nullptr;
};

TEST_F(TownLifeTest, FollowerWalksItsPathAndRunsEachNodesCommandsOnce) {
    // Each node has its commands, its time in seconds and its position.
    PathFollower& f = Follower({{"w", 0, {0, 0, 0}}, {"w,wv", 2, {4, 0, 0}}, {"s", 4, {4, 0, 4}}});
    f.CatchupSpeed = 1;  // right on the ideal position
    f.Play(1);
    EXPECT_TRUE(animator->GetBool("Walk"));
    Steps(50);  // one second: half way along the first leg
    // One second into a leg of two seconds and 4 units gives 2 units.
    EXPECT_NEAR(target->transform().position().x, 5 + 2.f, 0.1f);
    Steps(52);
    // Past the second node: "w" then "wv" leave only "Wave" on.
    EXPECT_TRUE(animator->GetBool("Wave"));
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_EQ(f.LastAnimationPlayed(), "Wave");
    // 252 steps in all, about 5.04 seconds, are past the last node at 4.
    Steps(150);
    EXPECT_NEAR(target->transform().position().z, 5 + 4.f, 0.1f);
    EXPECT_FALSE(animator->GetBool("Wave"));  // "s" stopped everything
}

TEST_F(TownLifeTest, PauseAndResumeHoldAndContinueTheWalk) {
    PathFollower& f = Follower({{"", 0, {0, 0, 0}}, {"", 10, {10, 0, 0}}});
    f.Play(1);
    Steps(10);
    f.Pause();
    EXPECT_TRUE(f.Paused());
    float held = f.GetTime();
    Steps(20);
    // Compared exactly: a paused clock must not move at all.
    EXPECT_EQ(f.GetTime(), held);
    f.Resume();
    EXPECT_FALSE(f.Paused());
    Steps(10);
    EXPECT_GT(f.GetTime(), held);
}

TEST_F(TownLifeTest, DegeneratePathsNeverGiveNaNOrAnEndlessLoop) {
    struct Case {
        const char* name;
        std::vector<PathNode> path;
        float speed;
        bool repeat;
    };
    // Equal times make legs without duration, a division by zero if taken plainly, and repeating a
    // path of no length could loop for ever.
    const Case cases[] = {
        {"empty", {}, 1, true},
        {"single node", {{"w", 0, {3, 0, 0}}}, 1, true},
        {"same times", {{"", 1, {0, 0, 0}}, {"", 1, {2, 0, 0}}, {"", 1, {4, 0, 0}}}, 1, true},
        {"zero length", {{"", 0, {0, 0, 0}}, {"", 0, {0, 0, 0}}}, 1, true},
        {"zero speed", {{"", 0, {0, 0, 0}}, {"", 2, {2, 0, 0}}}, 0, false},
        {"not a number", {{"", 0, {0, 0, 0}}, {"", 2, {2, 0, 0}}}, NAN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 start{5, 0, 5};
        PathFollower& f = Follower(c.path, start);
        // Set before Play so that it applies from the first frame.
        f.Repeat = c.repeat;
        f.Play(c.speed);
        Steps(100);
        EXPECT_TRUE(Finite(target->transform().position()));
        EXPECT_TRUE(std::isfinite(f.GetTime()));
        // With fewer than two nodes there is no leg to walk, so the person stays put even though
        // the single node lies 3 units away.
        if (c.path.size() <= 1) {
            EXPECT_EQ(target->transform().position(), start);
        }
    }
}

TEST_F(TownLifeTest, CommandPiecesMatchExactly) {
    // Splits at the commas into a piece with a leading space, \"r\" and an empty piece. Spaces are
    // not trimmed, so just the second one acts.
    PathFollower& f = Follower({{" w,r,", 0, {0, 0, 0}}});
    f.RunCommands(0);
    EXPECT_FALSE(animator->GetBool("Walk"));  // " w" is no command
    EXPECT_TRUE(animator->GetBool("Run"));
    f.RunCommands(7);  // no such node: nothing
}

TEST_F(TownLifeTest, AnimalWithCertainChancesNeverStaysAndZeroChancesIdleForever) {
    GameObject& g = scene.Create("Goat");
    g.transform().SetPosition({3, 0, 3});
    auto& goat = g.Add<AnimalController>();
    goat.IdleToWanderDhance = 100;  // idle always walks next
    goat.WanderToIdleDhance = 100;  // a walk always idles next
    // Equal bounds fix each idle at a tenth of a second, five steps, so the switches come quickly.
    goat.IdleShortestDuration = goat.IdleLongestDuration = 0.1f;
    int switches = 0;
    AnimalController::eState last = goat.State();
    for (int i = 0; i < 2000; ++i) {
        Steps(1);
        if (goat.State() != last) {
            // A certain walk after each idle leaves no room for an attack.
            EXPECT_NE(goat.State(), AnimalController::eState::Attack);
            ++switches;
            last = goat.State();
        }
        // The limits are taken around (3, 3), where the goat was placed before its component was
        // added.
        Vec3 p = g.transform().position();
        ASSERT_TRUE(Finite(p));
        // Never farther from home than its wander box.
        EXPECT_LE(std::fabs(p.x - 3), goat.WanderWidth + 1e-3f);
        EXPECT_LE(std::fabs(p.z - 3), goat.WanderHeight + 1e-3f);
    }
    EXPECT_GT(switches, 4);

    GameObject& h = scene.Create("Horse");
    auto& lazy = h.Add<HorseController>();
    // With both chances at zero no roll can leave the idle state, even over the ten seconds that
    // follow.
    lazy.IdleToWanderDhance = 0;
    lazy.IdleToAttackDhance = 0;
    Steps(500);
    EXPECT_EQ(lazy.State(), AnimalController::eState::Idle);
}

TEST_F(TownLifeTest, AWalkOfNoLengthOrSpeedEndsAtOnce) {
    GameObject& g = scene.Create("Chick");
    auto& chick = g.Add<AnimalController>();
    chick.IdleToWanderDhance = 100;
    chick.IdleShortestDuration = chick.IdleLongestDuration = 0;
    // Start and goal coincide and the speed is zero, so a duration worked out as distance over
    // speed would be 0 / 0.
    chick.WanderWidth = chick.WanderMinWidth = chick.WanderHeight = chick.WanderMinHeight = 0;
    chick.WanderLowestSpeed = chick.WanderTopSpeed = 0;
    Steps(200);
    EXPECT_TRUE(Finite(g.transform().position()));
    EXPECT_EQ(g.transform().position(), Vec3{});
}

TEST_F(TownLifeTest, VisibilitySwitchesTheSubjectByTheAvatarsOffsetAndOrientation) {
    GameObject& avatar = scene.Create("Player");
    GameObject& subject = scene.Create("Herd");
    auto& seen = scene.Create("Area").Add<VisibilityController>();
    seen.Subject.Reset(&subject);
    seen.Player.Reset(&avatar);
    int shows = 0, hides = 0;
    seen.SetOnShow([&](float, float) { ++shows; });
    seen.SetOnHide([&] { ++hides; });
    avatar.transform().SetPosition({0, 0, -11});  // inside the portrait area (z from -12), outside landscape's (-9)
    Steps(1);
    EXPECT_TRUE(subject.activeSelf());
    Platform::SetScreenSize(960, 540);
    Steps(1);
    // Turning the screen is enough to hide the subject: the avatar has not moved, but -11 lies
    // outside the landscape limit of -9.
    EXPECT_FALSE(subject.activeSelf());
    EXPECT_EQ(shows, 0);  // it was shown already: no switch-on happened
    EXPECT_EQ(hides, 1);
    seen.BoundSize = {1, 0, 1};
    avatar.transform().SetPosition({12.5f, 0, 0});  // within a margin of one on x
    Steps(1);
    EXPECT_TRUE(subject.activeSelf());
    // Callbacks count real switches, so showing the hidden subject again gives the first call.
    EXPECT_EQ(shows, 1);
}

TEST_F(TownLifeTest, ASitterSitsWheneverShown) {
    GameObject& g = scene.Create("Neighbour");
    auto& a = g.Add<Animator>();
    // Switched off first, so that the animation name is already set when the object is next shown.
    g.SetActive(false);
    g.Add<SetAnimController>().AnimationName = "sit";
    g.SetActive(true);
    EXPECT_TRUE(a.GetBool("Sit"));
}

}  // namespace
