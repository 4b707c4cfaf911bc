#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsFixture.h"

using namespace ts;
using namespace ts::test;

namespace {

// A small doll: pelvis, chest, head and two jointed legs, one ignore group.
std::vector<Rigidbody*> Doll(Scene& scene, Vec3 at, int ignoreGroup = 7) {
    std::vector<Rigidbody*> parts;
    auto part = [&](const char* name, Vec3 offset, float mass) -> GameObject& {
        GameObject& g = scene.Create(name);
        g.transform().SetPosition(at + offset);
        auto& rb = g.Add<Rigidbody>(mass);
        rb.SetIgnoreGroup(ignoreGroup);
        rb.SetCollisionDetection(CollisionDetectionMode::Continuous);
        parts.push_back(&rb);
        return g;
    };
    auto cone = [](GameObject& g, Rigidbody& to, Vec3 anchor) {
        auto& j = g.Add<ConeTwistJoint>();
        j.SetConnectedBody(&to);
        j.SetAnchor(anchor);
        j.SetLimits(30, 30, 20);
    };
    GameObject& pelvis = part("Pelvis", {0, 0, 0}, 12);
    pelvis.Add<BoxCollider>(Vec3{0.3f, 0.2f, 0.2f});
    GameObject& chest = part("Chest", {0, 0.35f, 0}, 18);
    chest.Add<BoxCollider>(Vec3{0.35f, 0.35f, 0.2f});
    cone(chest, *parts[0], {0, -0.17f, 0});
    GameObject& head = part("Head", {0, 0.68f, 0}, 5);
    head.Add<SphereCollider>(0.11f);
    cone(head, *parts[1], {0, -0.16f, 0});
    for (float side : {-0.1f, 0.1f}) {
        GameObject& leg = part("Leg", {side, -0.45f, 0}, 8);
        leg.Add<CapsuleCollider>(0.07f, 0.6f, 1);
        auto& knee = leg.Add<HingeJoint>();
        knee.SetConnectedBody(parts[0]);
        knee.SetAnchor({0, 0.33f, 0});
        knee.SetAxis({1, 0, 0});
        knee.SetLimits(-20, 90);
    }
    return parts;
}

}  // namespace

TEST_F(PhysicsTest, AJointedDollAtRestFallsAsleepAndAHitWakesIt) {
    Ground(0);
    std::vector<Rigidbody*> doll = Doll(scene, {0, 1.5f, 0});
    doll[1]->SetAngularVelocity({0, 0, 4});  // lands in a heap, not on its feet
    Run(8.f);
    for (Rigidbody* rb : doll) {
        EXPECT_TRUE(rb->IsSleeping()) << rb->name() << " at " << rb->velocity().Length();
        EXPECT_GT(rb->position().y, 0.f);
    }
    Vec3 pelvisAt = doll[0]->position();
    // Thrown at the pelvis from the side: from above it would only press one lying flat into the ground.
    GameObject& ball = Ball(pelvisAt + Vec3{1.5f, 0.15f, 0}, 0.2f);
    ball.Get<Rigidbody>()->SetMass(20);
    ball.Get<Rigidbody>()->SetVelocity({-6, 0, 0});
    Run(0.6f);
    EXPECT_FALSE(doll[0]->IsSleeping());
    EXPECT_GT(Distance(doll[0]->position(), pelvisAt), 0.02f) << "woken but not moved";
}

// However it is set spinning, a doll lands in a heap and falls asleep: one slumped on a joint's limit
// used to be kicked off it every few steps and never slept.
class DollSpinTest : public PhysicsTest, public ::testing::WithParamInterface<Vec3> {};

TEST_P(DollSpinTest, ADollFallsAsleepWhateverItsStartingSpin) {
    Ground(0);
    std::vector<Rigidbody*> doll = Doll(scene, {0, 1.5f, 0});
    doll[1]->SetAngularVelocity(GetParam());
    Run(8.f);
    for (Rigidbody* rb : doll) {
        EXPECT_TRUE(rb->IsSleeping()) << rb->name() << " at " << rb->angularVelocity().Length() << " rad/s";
        EXPECT_GT(rb->position().y, 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Spins, DollSpinTest,
                         ::testing::Values(Vec3{0, 0, 5.8f}, Vec3{0, 0, -8}, Vec3{0, 0, -3}, Vec3{0, 0, 1},
                                           Vec3{0, 0, 9}, Vec3{-6, 0, 0}, Vec3{3, 0, 0}, Vec3{8, 0, 0},
                                           Vec3{0, 2, 0}, Vec3{0, 7, 0}, Vec3{3, 2, -4}, Vec3{-5, 4, 1}));

bool AllAsleep(const std::vector<Rigidbody*>& parts) {
    for (Rigidbody* rb : parts)
        if (!rb->IsSleeping()) return false;
    return true;
}

// A doll lying still beside another that is dragged to and fro against it sleeps on its own, stays put
// under the contact and is knocked about by a late arrival.
TEST_F(PhysicsTest, ADollLyingBesideATumblingDollSleepsAndALateArrivalWakesIt) {
    Ground(0);
    std::vector<Rigidbody*> still = Doll(scene, {0, 0.3f, 0}, 7);
    still[1]->SetAngularVelocity({0, 0, 4});
    Run(4.f);
    ASSERT_TRUE(AllAsleep(still));
    std::vector<Vec3> at;
    for (Rigidbody* rb : still) at.push_back(rb->position());

    // Beside it, clear of all its parts, however it came to lie.
    float side = still[0]->position().x;
    for (Rigidbody* rb : still) side = std::max(side, rb->position().x);
    std::vector<Rigidbody*> tumbling = Doll(scene, Vec3{side + 0.45f, still[0]->position().y + 0.2f, still[0]->position().z}, 8);
    bool sleptBeside = false;
    for (int i = 0; i < static_cast<int>(4.f / Time::fixedDeltaTime); ++i) {
        // Dragged along the still doll's side, to and fro, and spun: never still for long.
        float along = (i / 25) % 2 ? 0.5f : -0.5f;
        tumbling[0]->SetVelocity({0, tumbling[0]->velocity().y, along});
        tumbling[1]->SetAngularVelocity({0, 3, 0});
        scene.Frame(Time::fixedDeltaTime);
        sleptBeside = sleptBeside || (AllAsleep(still) && i > 100);
    }
    EXPECT_TRUE(sleptBeside);
    EXPECT_FALSE(AllAsleep(tumbling));
    for (size_t i = 0; i < still.size(); ++i) EXPECT_LT(Distance(still[i]->position(), at[i]), 0.05f) << i;

    // From the other side than the tumbling doll's.
    GameObject& ball = Ball(still[0]->position() + Vec3{-1.5f, 0.15f, 0}, 0.2f);
    ball.Get<Rigidbody>()->SetMass(20);
    ball.Get<Rigidbody>()->SetVelocity({6, 0, 0});
    Run(0.6f);
    EXPECT_FALSE(still[0]->IsSleeping());
    float moved = 0;
    for (size_t i = 0; i < still.size(); ++i) moved = std::max(moved, Distance(still[i]->position(), at[i]));
    EXPECT_GT(moved, 0.01f);
}

// Figures follow their joints: a head cut loose and kept spinning is a figure of its own, and the rest of its
// doll sleeps on beside it.
TEST_F(PhysicsTest, ADollSleepsOnWhenItsHeadIsCutLooseAndKeptSpinning) {
    Ground(0);
    std::vector<Rigidbody*> doll = Doll(scene, {0, 1.5f, 0});
    doll[1]->SetAngularVelocity({0, 0, 4});
    Run(8.f);
    ASSERT_TRUE(AllAsleep(doll));
    Rigidbody* head = doll[2];
    scene.Destroy(*head->gameObject().Get<ConeTwistJoint>());
    scene.Frame(Time::fixedDeltaTime);  // gone by the end of the frame
    ASSERT_EQ(head->gameObject().Get<ConeTwistJoint>(), nullptr);
    std::vector<Rigidbody*> rest = doll;
    rest.erase(rest.begin() + 2);
    int restAwakeSteps = 0;
    for (int i = 0; i < static_cast<int>(2.f / Time::fixedDeltaTime); ++i) {
        head->SetAngularVelocity({0, 6, 0});
        scene.Frame(Time::fixedDeltaTime);
        restAwakeSteps += AllAsleep(rest) ? 0 : 1;
    }
    EXPECT_FALSE(head->IsSleeping());
    EXPECT_EQ(restAwakeSteps, 0);
}

// A box set gently on a sleeping one and kept spinning rests on it as on the ground: it does not sink in,
// and the box below neither wakes nor moves.
TEST_F(PhysicsTest, AnAwakeBoxRestsOnASleepingOneWithoutSinkingIn) {
    Ground(0);
    GameObject& below = Box({0, 0.5f, 0});
    Run(1.f);
    ASSERT_TRUE(below.Get<Rigidbody>()->IsSleeping());
    GameObject& top = Box({0, 1.505f, 0});
    Rigidbody& spun = *top.Get<Rigidbody>();
    float lowest = 2;
    for (int i = 0; i < static_cast<int>(3.f / Time::fixedDeltaTime); ++i) {
        spun.SetAngularVelocity({0, 2, 0});
        scene.Frame(Time::fixedDeltaTime);
        lowest = std::min(lowest, spun.position().y);
    }
    EXPECT_FALSE(spun.IsSleeping());
    EXPECT_TRUE(below.Get<Rigidbody>()->IsSleeping());
    EXPECT_GT(lowest, 1.49f);
    EXPECT_LT(Distance(below.transform().position(), Vec3{0, 0.5f, 0}), 0.01f);
}

TEST_F(PhysicsTest, ABodyStillForTheSleepDelayFallsAsleepAndNotBefore) {
    // A box set down on the ground is still at once; it sleeps once it has been still for the delay.
    struct Case {
        float delay, run;
        bool asleep;
    };
    for (Case c : {Case{0.5f, 0.4f, false}, Case{0.5f, 0.7f, true}, Case{3.f, 2.5f, false}, Case{3.f, 3.3f, true},
                   Case{0.f, 5.f, false}}) {
        Scene local;
        PhysicsWorld& w = PhysicsWorld::Of(local);
        w.SetSleepDelay(c.delay);
        GameObject& ground = local.Create("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.Add<BoxCollider>(Vec3{20, 1, 20});
        GameObject& box = local.Create("Box");
        box.transform().SetPosition({0, 0.5f, 0});
        auto& rb = box.Add<Rigidbody>(1.f);
        box.Add<BoxCollider>(Vec3::One());
        for (int i = 0; i < static_cast<int>(c.run / Time::fixedDeltaTime + 0.5f); ++i) local.Frame(Time::fixedDeltaTime);
        EXPECT_EQ(rb.IsSleeping(), c.asleep) << "delay " << c.delay << " after " << c.run << " s";
    }
}
