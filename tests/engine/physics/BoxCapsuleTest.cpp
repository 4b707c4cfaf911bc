#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/BoxCapsuleAlgorithm.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SurfacePoints.h"

using namespace ts;
using namespace ts::test;

namespace {

// A box shaped as the crew's chest, turned and moved so that frames matter.
const btVector3 kHalf(0.18f, 0.225f, 0.11f);
constexpr btScalar kMargin = 0.0275f;
const btTransform kBoxPose(btQuaternion(btVector3(1, -2, 0.5f).normalized(), 0.8f), btVector3(3, -1, 2));

using Found = SurfacePoint;  // from the box towards the capsule, world

struct Round {
    btScalar radius = 0.06f;
    btScalar cylinder = 0.32f;
};

// The contacts one collision pass of a plain Bullet world finds between the box and a capsule (pose
// in the box's frame, axis along its y), with or without the closed form, the box added first or
// second (the pair's order).
std::vector<Found> Touch(const btTransform& roundAtBox, bool closedForm, bool boxFirst, Round r = {},
                         btVector3 half = kHalf, btScalar margin = kMargin, btScalar* breaking = nullptr) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    if (closedForm) BoxCapsuleAlgorithm::Register(dispatcher);
    btBoxShape box(half);
    box.setMargin(margin);
    btCapsuleShape capsule(r.radius, r.cylinder);
    btCollisionObject trunk, limb;
    trunk.setCollisionShape(&box);
    trunk.setWorldTransform(kBoxPose);
    limb.setCollisionShape(&capsule);
    limb.setWorldTransform(kBoxPose * roundAtBox);
    return OnePass(trunk, limb, boxFirst, dispatcher, config, breaking);
}

const Found& Deepest(const std::vector<Found>& f) {
    return *std::min_element(f.begin(), f.end(), [](const Found& a, const Found& b) { return a.distance < b.distance; });
}

// A pose in the box's frame: centre and the direction of the capsule's axis.
btTransform Pose(btVector3 centre, btVector3 axis = {0, 1, 0}) {
    btVector3 up(0, 1, 0), a = axis.normalized();
    btVector3 turn = up.cross(a);
    btQuaternion q = turn.length() < 1e-6f ? (a.y() > 0 ? btQuaternion::getIdentity() : btQuaternion(btVector3(1, 0, 0), SIMD_PI))
                                           : btQuaternion(turn.normalized(), std::acos(btClamped(up.dot(a), -1.f, 1.f)));
    return btTransform(q, centre);
}

// The true distance of the rounded box's core and the capsule's core segment, minus both roundings,
// from a fine walk along the segment; 0 when the cores meet.
btScalar SampledGap(const btTransform& roundAtBox, Round r, btVector3 half, btScalar margin) {
    btVector3 core = half - btVector3(margin, margin, margin);
    btVector3 p0 = roundAtBox(btVector3(0, r.cylinder / 2, 0)), p1 = roundAtBox(btVector3(0, -r.cylinder / 2, 0));
    btScalar best = BT_LARGE_FLOAT;
    for (int k = 0; k <= 4000; ++k) {
        btVector3 q = p0 + (p1 - p0) * (k / 4000.f), out = q;
        for (int i = 0; i < 3; ++i) out[i] = std::max(std::fabs(q[i]) - core[i], 0.f);
        best = std::min(best, out.length());
    }
    return best > 0 ? best - margin - r.radius : 0;
}

struct PoseCase {
    const char* what;
    btVector3 centre, axis;
    Round round = {};
    int pointsAlong = 1;   // lying over a face: one point under each end
    bool onePoint = true;  // false: a stretch is equally near and GJK's point may be any of it
};

class BoxCapsuleAgainstGjk : public ::testing::TestWithParam<PoseCase> {};

const btVector3 kUp(0, 1, 0), kAcross(1, 0, 0);

}  // namespace

TEST_P(BoxCapsuleAgainstGjk, FindsTheSameContact) {
    const PoseCase c = GetParam();
    const btTransform pose = Pose(c.centre, c.axis);
    for (bool boxFirst : {true, false}) {
        std::vector<Found> gjk = Touch(pose, false, boxFirst, c.round), ours = Touch(pose, true, boxFirst, c.round);
        ASSERT_EQ(gjk.size(), 1u) << c.what;
        ASSERT_EQ(static_cast<int>(ours.size()), c.pointsAlong) << c.what;
        const Found &a = gjk[0], &b = Deepest(ours);
        EXPECT_NEAR(b.distance, a.distance, 1e-3f) << c.what << " box first " << boxFirst;
        EXPECT_GT(b.normal.dot(a.normal), std::cos(0.02f)) << c.what << " box first " << boxFirst;
        for (const Found& p : ours) {
            EXPECT_NEAR(p.normal.length(), 1, 1e-5f) << c.what;
            // The point is on the box's rounded surface.
            btVector3 local = kBoxPose.invXform(p.onSurface), core = kHalf - btVector3(kMargin, kMargin, kMargin), out;
            for (int i = 0; i < 3; ++i) out[i] = std::max(std::fabs(local[i]) - core[i], 0.f);
            EXPECT_NEAR(out.length(), kMargin, 1e-4f) << c.what;
        }
        if (c.pointsAlong == 2) {
            EXPECT_GT((ours[0].onSurface - ours[1].onSurface).length(), 0.1f) << c.what;
        }
        if (c.onePoint) {
            EXPECT_LT((b.onSurface - a.onSurface).length(), 5e-3f) << c.what << " box first " << boxFirst;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, BoxCapsuleAgainstGjk,
    ::testing::Values(
        PoseCase{"standing on the top", {0.05f, 0.225f + 0.16f + 0.06f - 0.01f, 0.02f}, kUp},
        PoseCase{"leaning on the top", {0.05f, 0.225f + 0.1f, 0.02f}, btVector3(1, 1, 0)},
        PoseCase{"lying across the top", {0.03f, 0.225f + 0.055f, 0}, kAcross, {}, 2, false},
        PoseCase{"lying on the top, tilted", {-0.03f, 0.225f + 0.058f, 0}, btVector3(1, -0.01f, 0.2f), {}, 2},
        PoseCase{"against the side", {0.18f + 0.05f, -0.05f, 0}, kUp, {}, 2, false},
        PoseCase{"along an edge", {0.18f + 0.03f, 0.225f + 0.03f, 0}, btVector3(0, 0, 1), {}, 1, false},
        PoseCase{"at a corner", {0.2f, 0.245f + 0.16f, 0.13f}, kUp},
        PoseCase{"crossing an edge, tilted", {0.19f, 0.24f, 0.05f}, btVector3(1, -1, 0.4f)},
        PoseCase{"deep, the cores still apart", {0.05f, 0.225f + 0.16f + 0.06f - 0.07f, 0.02f}, kUp},
        // The capsule's core inside the box's: out the shortest way, a face's or an edge's.
        PoseCase{"core inside, near the top", {0.02f, 0.17f, 0.01f}, btVector3(0.3f, 0, 1), {}, 1, false},
        PoseCase{"core inside, along an edge", {0.15f, 0.19f, 0}, btVector3(0, 0, 1), {}, 1, false},
        PoseCase{"core inside, near the top, tilted", {0.02f, 0.15f, 0.01f}, btVector3(0.3f, 0.4f, 1)},
        PoseCase{"core inside, across an edge", {0.16f, 0.2f, 0.01f}, btVector3(1, 1, 0.3f)}));

TEST(BoxCapsuleTest, AgreesWithGjkOnRandomPosesAndIsTheTrueNearest) {
    // GJK in single precision stops up to a few millimetres short of the nearest point; the closed
    // form is checked against a fine walk along the segment, and against GJK within that slack.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1, 1), unit(0, 1);
    auto v = [&] { return btVector3(u(rng), u(rng), u(rng)); };
    int touching = 0, coresMeet = 0;
    for (int i = 0; i < 1500; ++i) {
        btVector3 half(0.1f + 0.2f * unit(rng), 0.1f + 0.2f * unit(rng), 0.1f + 0.2f * unit(rng));
        btScalar margin = std::min(0.04f, 0.25f * half[half.minAxis()]);
        Round r{0.04f + 0.1f * unit(rng), 0.02f + 0.5f * unit(rng)};
        btVector3 offset = v().normalized() * ((half.length() + r.radius + r.cylinder / 2) * (0.5f + 0.6f * unit(rng)));
        btTransform pose = Pose(offset, v());
        btScalar breaking = 0;
        std::vector<Found> gjk = Touch(pose, false, i % 2, r, half, margin, &breaking);
        std::vector<Found> ours = Touch(pose, true, i % 2, r, half, margin);
        if (gjk.empty() || ours.empty()) {
            // Only at the edge of reach may one find a point the other does not.
            for (const auto* found : {&gjk, &ours})
                for (const Found& f : *found) EXPECT_GT(f.distance, breaking - 7e-3f) << i;
            continue;
        }
        ++touching;
        const Found &g = gjk[0], &o = Deepest(ours);
        btScalar truth = SampledGap(pose, r, half, margin);
        if (truth == 0) {
            ++coresMeet;
        } else {
            EXPECT_NEAR(o.distance, truth, 1e-4f) << i;
        }
        EXPECT_LT(o.distance, g.distance + 1e-4f) << i;
        EXPECT_GT(o.distance, g.distance - 7e-3f) << i;
        // GJK's shortfall tilts its normal a little too.
        EXPECT_GT(o.normal.dot(g.normal), std::cos(0.1f)) << i;
    }
    EXPECT_GT(touching, 300);
    EXPECT_GT(coresMeet, 5);
}

TEST(BoxCapsuleTest, ReachesAsFarAsTheBreakingThreshold) {
    btScalar breaking = 0;
    const btScalar touch = kHalf.y() + 0.16f + 0.06f;
    Touch(Pose({0, touch, 0}), false, true, {}, kHalf, kMargin, &breaking);
    ASSERT_GT(breaking, 0);
    for (bool closedForm : {false, true}) {
        auto near = Touch(Pose({0, touch + 0.5f * breaking, 0}), closedForm, true);
        ASSERT_EQ(near.size(), 1u) << closedForm;
        EXPECT_NEAR(near[0].distance, 0.5f * breaking, 1e-4f) << closedForm;
        EXPECT_TRUE(Touch(Pose({0, touch + 1.5f * breaking, 0}), closedForm, true).empty()) << closedForm;
    }
}

TEST_F(PhysicsTest, ATrunkRestsOnLimbsAndALimbOnATrunk) {
    // A chest lying on two limbs across the ground, a limb lying across a pelvis beside it; made in
    // both orders, so that the box is first in some pairs and second in others.
    Ground();
    auto limb = [&](Vec3 at, Quat turn) -> Rigidbody& {
        GameObject& g = scene.Create("Limb");
        g.transform().SetPosition(at);
        g.transform().SetRotation(turn);
        auto& rb = g.Add<Rigidbody>(3.f);
        g.Add<CapsuleCollider>(0.06f, 0.6f, 1);
        return rb;
    };
    std::vector<Rigidbody*> bodies = {&limb({-0.15f, 0.06f, 0}, Quat::Euler(90, 0, 0))};
    GameObject& chest = Box({0, 0.12f + 0.11f, 0}, {0.45f, 0.22f, 0.6f}, 20.f, "Chest");
    bodies.push_back(chest.Get<Rigidbody>());
    bodies.push_back(&limb({0.15f, 0.06f, 0}, Quat::Euler(90, 0, 0)));
    Rigidbody& across = limb({2, 0.2f + 0.06f, 0}, Quat::Euler(0, 0, 90));
    bodies.push_back(&across);
    GameObject& pelvis = Box({2, 0.1f, 0}, {0.34f, 0.2f, 0.2f}, 10.f, "Pelvis");
    bodies.push_back(pelvis.Get<Rigidbody>());

    ExpectSettlesAndStays(bodies);
    // Resting on the rounded surfaces, not sunk into them, and the limb level on the pelvis.
    EXPECT_NEAR(chest.transform().position().y, 0.12f + 0.11f, 0.01f);
    EXPECT_NEAR(across.position().y, 0.2f + 0.06f, 0.01f);
    EXPECT_LT(std::fabs(across.gameObject().transform().up().y), 0.05f);
}
