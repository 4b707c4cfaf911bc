#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/BoxSphereAlgorithm.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SurfacePoints.h"

using namespace ts;
using namespace ts::test;

namespace {

// A box shaped as the crew's chest, turned and moved so that frames matter; a head's radius.
const btVector3 kHalf(0.18f, 0.225f, 0.11f);
constexpr btScalar kMargin = 0.0275f, kRadius = 0.13f;
const btTransform kBoxPose(btQuaternion(btVector3(1, -2, 0.5f).normalized(), 0.8f), btVector3(3, -1, 2));

using Found = SurfacePoint;  // from the box towards the sphere, world

struct Shapes {
    btVector3 half = kHalf;
    btScalar margin = kMargin, radius = kRadius;
};

// The contacts one collision pass of a plain Bullet world finds between the box and a sphere (its
// centre in the box's frame), with or without the closed form, the box added first or second (the
// pair's order).
std::vector<Found> Touch(const btVector3& centre, bool closedForm, bool boxFirst, Shapes s = {},
                         btScalar* breaking = nullptr) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    if (closedForm) BoxSphereAlgorithm::Register(dispatcher);
    btBoxShape box(s.half);
    box.setMargin(s.margin);
    btSphereShape sphere(s.radius);
    btCollisionObject trunk, head;
    trunk.setCollisionShape(&box);
    trunk.setWorldTransform(kBoxPose);
    head.setCollisionShape(&sphere);
    head.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 1).normalized(), 1.1f), kBoxPose(centre)));
    return OnePass(trunk, head, boxFirst, dispatcher, config, breaking);
}

struct PoseCase {
    const char* what;
    btVector3 centre;  // in the box's frame
};

class BoxSphereAgainstGjk : public ::testing::TestWithParam<PoseCase> {};

constexpr btScalar kTop = 0.225f + kRadius;

}  // namespace

TEST_P(BoxSphereAgainstGjk, FindsTheSameContact) {
    const PoseCase c = GetParam();
    for (bool boxFirst : {true, false}) {
        std::vector<Found> gjk = Touch(c.centre, false, boxFirst), ours = Touch(c.centre, true, boxFirst);
        ASSERT_EQ(gjk.size(), 1u) << c.what;
        ASSERT_EQ(ours.size(), 1u) << c.what;
        const Found &a = gjk[0], &b = ours[0];
        EXPECT_NEAR(b.distance, a.distance, 1e-3f) << c.what << ", box first " << boxFirst;
        EXPECT_GT(b.normal.dot(a.normal), std::cos(0.02f)) << c.what << ", box first " << boxFirst;
        EXPECT_LT((b.onSurface - a.onSurface).length(), 3e-3f) << c.what << ", box first " << boxFirst;
        EXPECT_NEAR(b.normal.length(), 1, 1e-5f) << c.what;
        // The point is on the box's rounded surface: a margin off its core.
        btVector3 local = kBoxPose.invXform(b.onSurface), core = kHalf - btVector3(kMargin, kMargin, kMargin), out;
        for (int i = 0; i < 3; ++i) out[i] = std::max(std::fabs(local[i]) - core[i], 0.f);
        EXPECT_NEAR(out.length(), kMargin, 1e-4f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, BoxSphereAgainstGjk,
    ::testing::Values(PoseCase{"on the top", {0.05f, kTop - 0.01f, -0.02f}},
                      PoseCase{"just clear of the top", {0.05f, kTop + 0.001f, -0.02f}},
                      PoseCase{"against the side", {0.18f + kRadius - 0.02f, 0.1f, 0.03f}},
                      PoseCase{"over an edge", {0.19f + 0.05f, 0.24f + 0.05f, 0}},
                      PoseCase{"at a corner", {0.1525f + 0.085f, 0.1975f + 0.085f, 0.0825f + 0.085f}},
                      PoseCase{"deep, the centre still out of the core", {0.05f, 0.2f + 0.03f, 0.02f}},
                      // The centre inside the core: out through the nearest face.
                      PoseCase{"centre inside, under the top", {0.02f, 0.17f, 0.01f}},
                      PoseCase{"centre inside, behind the side", {0.13f, -0.05f, 0.02f}},
                      PoseCase{"centre inside, under the front", {-0.05f, 0.05f, 0.06f}}));

TEST(BoxSphereTest, AgreesWithGjkOnRandomPoses) {
    // GJK in single precision stops up to a few millimetres short of the nearest point: the closed
    // form is exact where the nearest point is plain (the centre clamped to the core) and never
    // farther than GJK.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1, 1), unit(0, 1);
    int touching = 0, inside = 0;
    for (int i = 0; i < 1500; ++i) {
        Shapes s{btVector3(0.1f + 0.2f * unit(rng), 0.1f + 0.2f * unit(rng), 0.1f + 0.2f * unit(rng)), 0,
                 0.04f + 0.12f * unit(rng)};
        s.margin = std::min(0.04f, 0.25f * s.half[s.half.minAxis()]);
        btVector3 centre = btVector3(u(rng), u(rng), u(rng)).normalized() *
                           ((s.half.length() + s.radius) * (0.2f + 0.9f * unit(rng)));
        btScalar breaking = 0;
        std::vector<Found> gjk = Touch(centre, false, i % 2, s, &breaking), ours = Touch(centre, true, i % 2, s);
        if (gjk.empty() || ours.empty()) {
            // Only at the edge of reach may one find a point the other does not.
            for (const auto* found : {&gjk, &ours})
                for (const Found& f : *found) EXPECT_GT(f.distance, breaking - 5e-3f) << i;
            continue;
        }
        ++touching;
        const Found &g = gjk[0], &o = ours[0];
        btVector3 core = s.half - btVector3(s.margin, s.margin, s.margin), out;
        for (int k = 0; k < 3; ++k) out[k] = std::max(std::fabs(centre[k]) - core[k], 0.f);
        if (out.length() > 0) {
            EXPECT_NEAR(o.distance, out.length() - s.margin - s.radius, 1e-5f) << i;
        } else {
            ++inside;
        }
        EXPECT_LT(o.distance, g.distance + 1e-4f) << i;
        EXPECT_GT(o.distance, g.distance - 5e-3f) << i;
        // Near the core GJK's shortfall tilts its normal, and inside it EPA's polytope of a round
        // shape leaves its normal loose; clear of the core the normals agree.
        if (out.length() > 0.05f) {
            EXPECT_GT(o.normal.dot(g.normal), std::cos(0.05f)) << i;
        }
    }
    EXPECT_GT(touching, 300);
    EXPECT_GT(inside, 20);
}

TEST(BoxSphereTest, ReachesAsFarAsTheBreakingThreshold) {
    btScalar breaking = 0;
    Touch({0, kTop, 0}, false, true, {}, &breaking);
    ASSERT_GT(breaking, 0);
    for (bool closedForm : {false, true}) {
        auto near = Touch({0, kTop + 0.5f * breaking, 0}, closedForm, true);
        ASSERT_EQ(near.size(), 1u) << closedForm;
        EXPECT_NEAR(near[0].distance, 0.5f * breaking, 1e-4f) << closedForm;
        EXPECT_TRUE(Touch({0, kTop + 1.5f * breaking, 0}, closedForm, true).empty()) << closedForm;
    }
}

TEST_F(PhysicsTest, HeadsRestOnTrunksAndTrunksOnHeads) {
    // A head on a pelvis, and a chest lying on two heads; made in both orders, so that the box is
    // first in some pairs and second in others.
    Ground();
    std::vector<Rigidbody*> bodies;
    GameObject& pelvis = Box({0, 0.1f, 0}, {0.34f, 0.2f, 0.2f}, 10.f, "Pelvis");
    bodies.push_back(pelvis.Get<Rigidbody>());
    GameObject& head = Ball({0, 0.2f + kRadius, 0}, kRadius, "Head");
    bodies.push_back(head.Get<Rigidbody>());
    bodies.push_back(Ball({2, kRadius, -0.15f}, kRadius, "Head").Get<Rigidbody>());
    GameObject& chest = Box({2, 2 * kRadius + 0.11f, 0}, {0.45f, 0.22f, 0.6f}, 20.f, "Chest");
    bodies.push_back(chest.Get<Rigidbody>());
    bodies.push_back(Ball({2, kRadius, 0.15f}, kRadius, "Head").Get<Rigidbody>());

    ExpectSettlesAndStays(bodies);
    // Resting on the rounded surfaces, not sunk into them.
    EXPECT_NEAR(head.transform().position().y, 0.2f + kRadius, 0.01f);
    EXPECT_NEAR(chest.transform().position().y, 2 * kRadius + 0.11f, 0.01f);
}
