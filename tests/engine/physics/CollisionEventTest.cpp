#include <cmath>

#include "engine/physics/PhysicsFixture.h"

using namespace ts;
using namespace ts::test;

namespace {

struct DropCase {
    float height;
    CollisionDetectionMode mode;
};

class DropTest : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {};

}  // namespace

TEST_P(DropTest, EnterFiresOnceOnBothSidesWithTheImpactSpeed) {
    const DropCase c = GetParam();
    GameObject& ground = Ground(0);
    auto& groundLog = ground.Add<EventLog>();
    GameObject& ball = Ball({0, c.height + 0.5f, 0});
    ball.Get<Rigidbody>()->SetCollisionDetection(c.mode);
    auto& ballLog = ball.Add<EventLog>();
    Run(std::sqrt(2 * c.height / 9.81f) + 2.f);

    ASSERT_EQ(ballLog.enters.size(), 1u);
    ASSERT_EQ(groundLog.enters.size(), 1u);
    const Collision& hit = ballLog.enters[0];
    EXPECT_EQ(hit.gameObject, &ground);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(groundLog.enters[0].rigidbody, ball.Get<Rigidbody>());
    float expected = std::sqrt(2 * 9.81f * c.height);
    EXPECT_NEAR(hit.relativeVelocity.Length(), expected, 0.05f * expected + 0.2f);
    EXPECT_LT(hit.relativeVelocity.y, 0);  // this (falling) minus the ground
    EXPECT_GT(groundLog.enters[0].relativeVelocity.y, 0);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts[0].normal.y, 0.99f);  // from the ground towards the ball
    EXPECT_EQ(hit.contacts[0].thisCollider, ball.Get<Collider>());
    EXPECT_GT(hit.impulse.y, 0);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Heights, DropTest,
                         ::testing::Values(DropCase{1.f, CollisionDetectionMode::Discrete},
                                           DropCase{5.f, CollisionDetectionMode::Discrete},
                                           DropCase{5.f, CollisionDetectionMode::Continuous},
                                           DropCase{40.f, CollisionDetectionMode::Continuous}));

TEST_F(PhysicsTest, EachSeparateTouchIsANewEnter) {
    Ground(0);
    GameObject& ball = Ball({0, 2.5f, 0});
    ball.Get<Collider>()->SetMaterial({0.6f, 1.f});
    auto& log = ball.Add<EventLog>();
    Run(2.5f);
    // Full bounciness against a ground of none averages to one half: several bounces, one enter each.
    EXPECT_GE(log.enters.size(), 3u);
    for (size_t i = 1; i < log.enters.size(); ++i)
        EXPECT_LT(log.enters[i].relativeVelocity.Length(), log.enters[i - 1].relativeVelocity.Length());
}

namespace {

struct LayerCase {
    int boxLayer, groundLayer;
    bool collide;
};

class LayerTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

}  // namespace

TEST_P(LayerTest, OnlyLayersThatCollideStopEachOther) {
    const LayerCase c = GetParam();
    world().SetLayerCollision(8, 9, false);
    EXPECT_FALSE(world().GetLayerCollision(9, 8));
    GameObject& ground = Ground(0);
    ground.SetLayer(c.groundLayer);
    GameObject& box = Box({0, 2, 0});
    box.SetLayer(c.boxLayer);
    auto& log = box.Add<EventLog>();
    Run(2.f);
    if (c.collide) {
        EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
        EXPECT_EQ(log.enters.size(), 1u);
    } else {
        EXPECT_LT(box.transform().position().y, -5.f);
        EXPECT_TRUE(log.enters.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerTest,
                         ::testing::Values(LayerCase{8, 9, false}, LayerCase{9, 8, false}, LayerCase{8, 8, true},
                                           LayerCase{8, 0, true}));

TEST_F(PhysicsTest, LayerChangedAtRunTimeTakesEffect) {
    world().SetLayerCollision(8, 9, false);
    GameObject& ground = Ground(0);
    ground.SetLayer(9);
    GameObject& box = Box({0, 2, 0});
    Run(2.f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
    box.SetLayer(8);
    box.Get<Rigidbody>()->WakeUp();
    Run(1.f);
    EXPECT_LT(box.transform().position().y, -1.f);
}
