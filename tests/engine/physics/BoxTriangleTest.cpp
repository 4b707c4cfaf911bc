#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/BoxTriangleAlgorithm.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SurfacePoints.h"
#include "engine/physics/TriangleTouch.h"

using namespace ts;
using namespace ts::test;

namespace {

// A box shaped as the crew's chest, with its margin.
const btVector3 kHalf(0.18f, 0.225f, 0.11f);
constexpr btScalar kMargin = 0.0275f;

struct Shape {
    btVector3 half = kHalf;
    btScalar margin = kMargin;
};

// The contacts between the box (pose in the triangle's frame) and the triangle, with or without the
// closed form registered.
std::vector<SurfacePoint> Touch(const btTransform& pose, bool closedForm, btScalar* breaking = nullptr,
                                bool solidBehind = false, const btVector3* tri = kTriangle, Shape s = {}) {
    btBoxShape box(s.half);
    box.setMargin(s.margin);
    return TouchTriangle(box, pose, closedForm ? &BoxTriangleAlgorithm::Register : nullptr, breaking, solidBehind,
                         tri);
}

btTransform Turned(btVector3 centre, btVector3 axis = {1, 0, 0}, btScalar angle = 0) {
    return btTransform(btQuaternion(axis.normalized(), angle), centre);
}

// Flat, off the triangle beyond its corner (2, 0, 0), the nearest corner of its core towards it,
// `gap` between the rounded surfaces.
btTransform CornerToCorner(btScalar gap) {
    const btVector3 core = kHalf - btVector3(kMargin, kMargin, kMargin);
    const btScalar off = (kMargin + gap) / std::sqrt(3.f);
    return Turned({2.f + core.x() + off, -core.y() - off, core.z() + off});
}

struct PoseCase {
    const char* what;
    btTransform pose;
    int points;            // ours
    bool onePoint = true;  // false: many points are equally deep, GJK's may be any of them
};

class BoxAgainstGjk : public ::testing::TestWithParam<PoseCase> {};

// The box turned about axis and set over (x, y) with its lowest point (of the rounded core) at height
// `gap` over the face.
btTransform Resting(btScalar x, btScalar y, btScalar gap, btVector3 axis = {1, 0, 0}, btScalar angle = 0) {
    const btMatrix3x3 turn(btQuaternion(axis.normalized(), angle));
    const btVector3 down = turn.transpose() * btVector3(0, 0, 1);
    const btVector3 core = kHalf - btVector3(kMargin, kMargin, kMargin);
    const btScalar reach = core.x() * std::fabs(down.x()) + core.y() * std::fabs(down.y()) +
                           core.z() * std::fabs(down.z()) + kMargin;
    return btTransform(turn, btVector3(x, y, reach + gap));
}

}  // namespace

TEST_P(BoxAgainstGjk, FindsTheSameDeepestContact) {
    const PoseCase c = GetParam();
    std::vector<SurfacePoint> gjk = Touch(c.pose, false), ours = Touch(c.pose, true);
    ASSERT_EQ(gjk.size(), 1u) << c.what;
    ASSERT_EQ(static_cast<int>(ours.size()), c.points) << c.what;
    const SurfacePoint &a = Deepest(gjk), &b = Deepest(ours);
    EXPECT_NEAR(b.distance, a.distance, 1e-3f) << c.what;
    EXPECT_GT(b.normal.dot(a.normal), std::cos(0.02f)) << c.what;
    if (c.onePoint) {
        EXPECT_LT((b.onSurface - a.onSurface).length(), 5e-3f) << c.what;
    }
    for (const SurfacePoint& p : ours) {
        EXPECT_NEAR(p.normal.length(), 1, 1e-5f) << c.what;
        // On the triangle, in its plane.
        btVector3 local = kTrianglePose.invXform(p.onSurface);
        EXPECT_NEAR(local.z(), 0, 1e-4f) << c.what;
        EXPECT_GT(local.x(), -1e-4f) << c.what;
        EXPECT_GT(local.y(), -1e-4f) << c.what;
        EXPECT_LT(local.x() + local.y(), 2 + 1e-4f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, BoxAgainstGjk,
    ::testing::Values(
        PoseCase{"lying on the face", Resting(0.7f, 0.6f, -0.004f), 4, false},
        PoseCase{"lying beneath the face", Turned({0.7f, 0.6f, -kHalf.z() + 0.004f}), 4, false},
        PoseCase{"just clear of the face", Resting(0.7f, 0.6f, 0.006f), 4, false},
        PoseCase{"on an edge of the box", Resting(0.7f, 0.6f, -0.005f, {1, 0, 0}, 0.89f), 2, false},
        PoseCase{"on a corner of the box", Resting(0.6f, 0.7f, -0.003f, {1, 0.5f, 0}, 0.6f), 1},
        PoseCase{"over the triangle's edge", Resting(0.8f, -0.1f, -0.005f), 4, false},
        PoseCase{"the triangle's edge in its side", Turned({-kHalf.x() + 0.006f, 0.9f, 0.02f}), 2, false},
        PoseCase{"the triangle's corner in its side", Turned({2.f + kHalf.x() - 0.005f, -0.05f, 0.03f}), 1},
        PoseCase{"deep in the face", Resting(0.7f, 0.6f, -0.06f, {1, 1, 0}, 0.05f), 4, false},
        PoseCase{"a corner clear of the triangle's corner", CornerToCorner(0.003f), 1}));

TEST(BoxTriangleTest, WithSolidGroundBehindABoxThroughTheFaceGoesBackOutInFront) {
    // Mostly behind the face: the back is the short way out, but behind the face is rock.
    const btTransform pose = Resting(0.7f, 0.6f, -2 * kHalf.z() + 0.03f, {1, 1, 0}, 0.1f);
    const btVector3 front = kTrianglePose.getBasis() * btVector3(0, 0, 1);
    std::vector<SurfacePoint> stock = Touch(pose, true);
    ASSERT_FALSE(stock.empty());
    EXPECT_LT(Deepest(stock).normal.dot(front), -0.99f);
    std::vector<SurfacePoint> rock = Touch(pose, true, nullptr, true);
    ASSERT_EQ(rock.size(), 4u);
    EXPECT_NEAR(Deepest(rock).distance, -2 * kHalf.z() + 0.03f, 1e-4f);
    for (const SurfacePoint& p : rock) EXPECT_GT(p.normal.dot(front), 0.9999f);
    // A box wholly behind the face, not through it, is pushed on out behind as before.
    std::vector<SurfacePoint> behind = Touch(Turned({0.7f, 0.6f, -kHalf.z() + 0.004f}), true, nullptr, true);
    ASSERT_FALSE(behind.empty());
    for (const SurfacePoint& p : behind) EXPECT_LT(p.normal.dot(front), -0.9999f);
}

TEST(BoxTriangleTest, ReachesAsFarAsTheBreakingThreshold) {
    btScalar breaking = 0;
    Touch(Resting(0.7f, 0.6f, 0), false, &breaking);
    ASSERT_GT(breaking, 0);
    // A corner down, so that GJK's one point and ours are the same point.
    for (bool closedForm : {false, true}) {
        auto near = Touch(Resting(0.6f, 0.7f, 0.5f * breaking, {1, 0.5f, 0}, 0.6f), closedForm);
        ASSERT_EQ(near.size(), 1u) << closedForm;
        EXPECT_NEAR(near[0].distance, 0.5f * breaking, 1e-4f) << closedForm;
        EXPECT_TRUE(Touch(Resting(0.6f, 0.7f, 1.5f * breaking, {1, 0.5f, 0}, 0.6f), closedForm).empty())
            << closedForm;
    }
}

TEST(BoxTriangleTest, AgreesWithGjkOnRandomPoses) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1, 1), unit(0, 1);
    auto v = [&] { return btVector3(u(rng), u(rng), u(rng)); };
    int clear = 0, through = 0;
    for (int i = 0; i < 1500; ++i) {
        btVector3 tri[3] = {v(), v(), v()};
        if ((tri[1] - tri[0]).cross(tri[2] - tri[0]).length() < 0.2f) continue;
        Shape s;
        s.half = btVector3(0.05f + 0.2f * unit(rng), 0.05f + 0.2f * unit(rng), 0.05f + 0.2f * unit(rng));
        s.margin = std::min(0.04f, 0.25f * std::min({s.half.x(), s.half.y(), s.half.z()}));
        btScalar a = unit(rng), b = unit(rng) * (1 - a);
        btVector3 onTri = tri[0] + (tri[1] - tri[0]) * a + (tri[2] - tri[0]) * b;
        // Out from a point of the triangle, the box's rounded surface a little short of it or past it.
        btMatrix3x3 turn(btQuaternion(v().normalized(), 3 * unit(rng)));
        btVector3 out = v().normalized(), inBox = turn.transpose() * out;
        btVector3 core = s.half - btVector3(s.margin, s.margin, s.margin);
        btScalar support = core.x() * std::fabs(inBox.x()) + core.y() * std::fabs(inBox.y()) +
                           core.z() * std::fabs(inBox.z()) + s.margin;
        btTransform pose(turn, onTri + out * (support + 0.08f * unit(rng) - 0.05f));
        btScalar breaking = 0;
        std::vector<SurfacePoint> gjk = Touch(pose, false, &breaking, false, tri, s);
        std::vector<SurfacePoint> ours = Touch(pose, true, nullptr, false, tri, s);
        if (gjk.empty() || ours.empty()) {
            // Only at the edge of reach may one find a point the other does not.
            for (const auto* found : {&gjk, &ours}) {
                if (!found->empty()) {
                    EXPECT_GT(Deepest(*found).distance, breaking - 6e-3f) << i;
                }
            }
            continue;
        }
        const SurfacePoint &g = Deepest(gjk), &o = Deepest(ours);
        // GJK stops short of the nearest points, never beyond them; EPA's depth is a little shallow.
        EXPECT_LT(o.distance, g.distance + 1e-3f) << i;
        EXPECT_GT(o.distance, g.distance - 6e-3f) << i;
        if (o.distance > -s.margin) {
            ++clear;
            EXPECT_GT(o.normal.dot(g.normal), std::cos(0.05f)) << i;
        } else {
            ++through;
        }
    }
    EXPECT_GT(clear, 150);
    EXPECT_GT(through, 50);
}
