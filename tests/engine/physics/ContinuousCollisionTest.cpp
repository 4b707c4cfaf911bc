#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/PhysicsFixture.h"

using namespace ts;
using namespace ts::test;

namespace {

struct ShotCase {
    CollisionDetectionMode mode;
    float speed;
    bool passes;
    float from = -1.f;  // start on the x axis; far off, the first steps see open space
};

class WallShotTest : public PhysicsTest, public ::testing::WithParamInterface<ShotCase> {};

}  // namespace

TEST_P(WallShotTest, ContinuousStopsASmallFastBodyAtAZeroThicknessWall) {
    const ShotCase c = GetParam();
    scene.Create("Wall").Add<MeshCollider>(Wall(5));
    GameObject& pellet = Ball({c.from, 0.3f, 0.1f}, 0.05f, "Pellet");
    auto& rb = *pellet.Get<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetCollisionDetection(c.mode);
    rb.SetVelocity({c.speed, 0, 0});
    Run(0.5f - c.from / c.speed);
    if (c.passes) EXPECT_GT(pellet.transform().position().x, 1.f);
    else EXPECT_LT(pellet.transform().position().x, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WallShotTest,
                         ::testing::Values(ShotCase{CollisionDetectionMode::Discrete, 60.f, true},
                                           ShotCase{CollisionDetectionMode::Continuous, 60.f, false},
                                           ShotCase{CollisionDetectionMode::Continuous, 300.f, false},
                                           ShotCase{CollisionDetectionMode::Continuous, 60.f, false, -40.f},
                                           ShotCase{CollisionDetectionMode::Discrete, 60.f, true, -40.f},
                                           ShotCase{CollisionDetectionMode::Discrete, 2.f, false}));

TEST_F(PhysicsTest, SweepsFollowStaticGeometryMovedOrSwitchedOffByCode) {
    // Walls are swept against from a set of their own: it must track moves and removals.
    GameObject& moved = scene.Create("Moved");
    moved.transform().SetPosition({0, 0, 40});
    moved.Add<MeshCollider>(Wall(5));
    GameObject& gone = scene.Create("Gone");
    gone.transform().SetPosition({0, 0, -40});
    gone.Add<MeshCollider>(Wall(5));
    Run(0.1f);
    moved.transform().SetPosition({0, 0, 20});
    gone.SetActive(false);

    auto shoot = [&](float z) {
        GameObject& pellet = Ball({-1.f, 0.3f, z}, 0.05f, "Pellet");
        auto& rb = *pellet.Get<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetCollisionDetection(CollisionDetectionMode::Continuous);
        rb.SetVelocity({60, 0, 0});
        return &pellet;
    };
    GameObject* atMoved = shoot(20.f);
    GameObject* atOldPlace = shoot(40.f);
    GameObject* atGone = shoot(-40.f);
    Run(0.5f);
    EXPECT_LT(atMoved->transform().position().x, 0.f);
    EXPECT_GT(atOldPlace->transform().position().x, 1.f);
    EXPECT_GT(atGone->transform().position().x, 1.f);
}

TEST_F(PhysicsTest, JointedChainWithContinuousCollisionStaysSane) {
    // A limp chain thrown hard at a thin floor, every link continuous: links must neither
    // tunnel nor pick up energy from sweeping against each other.
    auto floor = std::make_shared<Mesh>();
    floor->vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
    floor->triangles = {0, 2, 1, 0, 3, 2};
    scene.Create("Floor").Add<MeshCollider>(floor);

    std::vector<Rigidbody*> links;
    for (int i = 0; i < 8; ++i) {
        GameObject& g = scene.Create("Link");
        g.transform().SetPosition({i * 0.5f, 6, 0});
        auto& rb = g.Add<Rigidbody>(2.f);
        g.Add<CapsuleCollider>(0.1f, 0.5f, 0);
        rb.SetCollisionDetection(CollisionDetectionMode::Continuous);
        if (!links.empty()) {
            auto& j = g.Add<ConeTwistJoint>();
            j.SetConnectedBody(links.back());
            j.SetAnchor({-0.25f, 0, 0});
            j.SetLimits(40, 40, 20);
        }
        links.push_back(&rb);
    }
    for (Rigidbody* rb : links) rb->SetVelocity({5, -30, 3});
    float fastest = 0;
    for (int step = 0; step < 250; ++step) {
        scene.Frame(0.02f);
        for (Rigidbody* rb : links) fastest = std::max(fastest, rb->velocity().Length());
    }
    EXPECT_LT(fastest, 40.f);
    for (Rigidbody* rb : links) {
        EXPECT_GT(rb->position().y, -0.05f);
        EXPECT_LT(rb->velocity().Length(), 1.f);
    }
}

TEST_F(PhysicsTest, ABodyKnockedTowardsAWallDuringTheStepIsStillSwept) {
    // The pellet's own motion this step stays far from the wall, so its first look finds the way clear;
    // the heavy box touching it from behind then hands it nearly all of its speed in the solve, enough to
    // cross the wall in one step. The second sweep may only be skipped where the first look covers the
    // motion the solve left.
    scene.Create("Wall").Add<MeshCollider>(Wall(5));
    GameObject& pellet = Ball({-0.5f, 0.3f, 0.1f}, 0.05f, "Pellet");
    auto& rb = *pellet.Get<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetCollisionDetection(CollisionDetectionMode::Continuous);
    rb.SetVelocity({3, 0, 0});
    GameObject& ram = Box({-0.5f - 0.05f - 0.15f, 0.3f, 0.1f}, {0.3f, 0.3f, 0.3f}, 50.f, "Ram");
    auto& ramBody = *ram.Get<Rigidbody>();
    ramBody.SetUseGravity(false);
    ramBody.SetVelocity({60, 0, 0});
    Run(0.2f);
    EXPECT_GT(ram.transform().position().x, 1.f);  // discrete: the box itself goes through
    EXPECT_LT(pellet.transform().position().x, 0.f);
}
