#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CapsuleTriangleAlgorithm.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SurfacePoints.h"
#include "engine/physics/TriangleTouch.h"

using namespace ts;
using namespace ts::test;

namespace {

constexpr btScalar kRadius = 0.1f, kCylinder = 0.4f;
const btVector3* const kTri = kTriangle;
const btTransform& kTriPose = kTrianglePose;

using Found = SurfacePoint;  // from the triangle towards the capsule, world

// The contacts between a capsule (pose in the triangle's frame, axis along its y) and the triangle,
// with or without the closed form registered.
std::vector<Found> Touch(const btTransform& capsuleAtTri, bool closedForm, btScalar* breaking = nullptr,
                         bool solidBehind = false, const btVector3* tri = kTri, btScalar radius = kRadius,
                         btScalar cylinder = kCylinder) {
    btCapsuleShape capsule(radius, cylinder);
    return TouchTriangle(capsule, capsuleAtTri, closedForm ? &CapsuleTriangleAlgorithm::Register : nullptr, breaking,
                         solidBehind, tri);
}

// A capsule pose in the triangle's frame: centre and the direction of its axis.
btTransform Pose(btVector3 centre, btVector3 axis) {
    btVector3 up(0, 1, 0), a = axis.normalized();
    btVector3 turn = up.cross(a);
    btQuaternion q = turn.length() < 1e-6f ? (a.y() > 0 ? btQuaternion::getIdentity() : btQuaternion(btVector3(1, 0, 0), SIMD_PI))
                                           : btQuaternion(turn.normalized(), std::acos(btClamped(up.dot(a), -1.f, 1.f)));
    return btTransform(q, centre);
}

struct PoseCase {
    const char* what;
    btVector3 centre, axis;
    int pointsAlong = 1;  // lying along the face: one point under each end
    btScalar tolerance = 1e-3f;
    bool onePoint = true;  // false: a stretch of points is equally near, GJK's may be any of them
};

class CapsuleAgainstGjk : public ::testing::TestWithParam<PoseCase> {};

constexpr btScalar kHalf = kCylinder / 2;
const btVector3 kUp(0, 0, 1), kAcross(1, 0, 0);
const btVector3 kTilt = btVector3(1, 0, 1).normalized();

}  // namespace

TEST_P(CapsuleAgainstGjk, FindsTheSameDeepestContact) {
    const PoseCase c = GetParam();
    btTransform pose = Pose(c.centre, c.axis);
    std::vector<Found> gjk = Touch(pose, false), ours = Touch(pose, true);
    ASSERT_EQ(gjk.size(), 1u) << c.what;
    ASSERT_EQ(static_cast<int>(ours.size()), c.pointsAlong) << c.what;
    const Found &a = Deepest(gjk), &b = Deepest(ours);
    EXPECT_NEAR(b.distance, a.distance, c.tolerance) << c.what;
    EXPECT_GT(b.normal.dot(a.normal), std::cos(0.02f)) << c.what;
    for (const Found& p : ours) {
        EXPECT_NEAR(p.normal.length(), 1, 1e-5f) << c.what;
        // The point on the triangle lies in its plane, inside it.
        btVector3 local = kTriPose.invXform(p.onSurface);
        EXPECT_NEAR(local.z(), 0, 1e-4f) << c.what;
        EXPECT_GT(local.x(), -1e-4f) << c.what;
        EXPECT_GT(local.y(), -1e-4f) << c.what;
        EXPECT_LT(local.x() + local.y(), 2 + 1e-4f) << c.what;
    }
    if (c.onePoint) {
        EXPECT_LT((b.onSurface - a.onSurface).length(), 10 * c.tolerance) << c.what;
    }
    if (c.pointsAlong == 2) {
        EXPECT_GT((ours[0].onSurface - ours[1].onSurface).length(), kCylinder * 0.9f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, CapsuleAgainstGjk,
    ::testing::Values(
        PoseCase{"standing on the face", {0.5f, 0.5f, kHalf + kRadius - 0.01f}, kUp},
        PoseCase{"leaning on the face", {0.6f, 0.4f, kHalf * kTilt.z() + kRadius - 0.02f}, kTilt},
        PoseCase{"beneath the face", {0.5f, 0.5f, -kHalf - kRadius + 0.01f}, kUp},
        PoseCase{"along an edge", {1, -0.05f, 0.05f}, kAcross, 1, 1e-3f, false},
        PoseCase{"beside an edge, tilted", {1, -0.06f, 0.1f}, btVector3(1, 0, 0.5f)},
        PoseCase{"at a corner", {-0.05f, -0.05f, 0.03f + kHalf}, kUp},
        PoseCase{"lying along the face", {0.8f, 0.5f, kRadius - 0.005f}, kAcross, 2, 1e-3f, false},
        PoseCase{"deep, the core still out", {0.5f, 0.5f, kHalf + 0.02f}, kUp},
        // The core pierces the face: out the short way, to the front (+z) or the back.
        PoseCase{"pierced", {0.6f + kHalf * kTilt.x(), 0.6f, -0.03f + kHalf * kTilt.z()}, kTilt, 1, 5e-3f},
        PoseCase{"pierced, nearly through", {0.6f + kHalf * kTilt.x(), 0.6f, 0.03f - kHalf * kTilt.z()}, kTilt, 1,
                 5e-3f}));

TEST(CapsuleTriangleTest, WithSolidGroundBehindAPiercingLimbGoesBackOutInFront) {
    // Nearly through: the back is the short way out, but behind the face is rock.
    const btScalar tip = 0.03f, deepest = tip - 2 * kHalf * kTilt.z();
    btTransform pose = Pose({0.6f + kHalf * kTilt.x(), 0.6f, tip - kHalf * kTilt.z()}, kTilt);
    std::vector<Found> out = Touch(pose, true, nullptr, true);
    ASSERT_FALSE(out.empty());
    const Found& d = Deepest(out);
    EXPECT_GT(d.normal.dot(kTriPose.getBasis() * kUp), 0.9999f);
    EXPECT_NEAR(d.distance, deepest - kRadius, 1e-4f);
    for (const Found& p : out) EXPECT_GT(p.normal.dot(kTriPose.getBasis() * kUp), 0.9999f);
    // A limb wholly behind the face, not piercing it, is pushed on out behind as before.
    std::vector<Found> behind = Touch(Pose({0.5f, 0.5f, -kHalf - kRadius + 0.01f}, kUp), true, nullptr, true);
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_LT(behind[0].normal.dot(kTriPose.getBasis() * kUp), -0.9999f);
}

TEST(CapsuleTriangleTest, ReachesAsFarAsTheBreakingThreshold) {
    btScalar breaking = 0;
    Touch(Pose({0.5f, 0.5f, kHalf + kRadius}, kUp), false, &breaking);
    ASSERT_GT(breaking, 0);
    for (bool closedForm : {false, true}) {
        auto near = Touch(Pose({0.5f, 0.5f, kHalf + kRadius + 0.5f * breaking}, kUp), closedForm);
        ASSERT_EQ(near.size(), 1u) << closedForm;
        EXPECT_NEAR(near[0].distance, 0.5f * breaking, 1e-4f) << closedForm;
        EXPECT_TRUE(Touch(Pose({0.5f, 0.5f, kHalf + kRadius + 1.5f * breaking}, kUp), closedForm).empty()) << closedForm;
    }
}

TEST(CapsuleTriangleTest, AgreesWithGjkOnRandomPoses) {
    // Random triangles and capsules near them; a core that pierces the face is left to the table above.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1, 1), unit(0, 1);
    auto v = [&] { return btVector3(u(rng), u(rng), u(rng)); };
    int touching = 0;
    for (int i = 0; i < 600; ++i) {
        btVector3 tri[3] = {v(), v(), v()};
        if ((tri[1] - tri[0]).cross(tri[2] - tri[0]).length() < 0.2f) continue;
        btScalar radius = 0.04f + 0.1f * unit(rng), cylinder = 0.1f + 0.5f * unit(rng);
        btScalar a = unit(rng), b = unit(rng) * (1 - a);
        btVector3 onTri = tri[0] + (tri[1] - tri[0]) * a + (tri[2] - tri[0]) * b;
        btVector3 centre = onTri + v().normalized() * (0.3f * unit(rng) + 0.5f * radius);
        btTransform pose = Pose(centre, v());
        btScalar breaking = 0;
        std::vector<Found> gjk = Touch(pose, false, &breaking, false, tri, radius, cylinder);
        std::vector<Found> ours = Touch(pose, true, nullptr, false, tri, radius, cylinder);
        if (!gjk.empty() && Deepest(gjk).distance < -radius + 1e-3f) continue;
        if (gjk.empty() || ours.empty()) {
            // Only at the edge of reach may one find a point the other does not.
            for (const auto* found : {&gjk, &ours}) {
                if (!found->empty()) {
                    EXPECT_GT(Deepest(*found).distance, breaking - 1e-3f) << i;
                }
            }
            continue;
        }
        ++touching;
        const Found &g = Deepest(gjk), &o = Deepest(ours);
        EXPECT_NEAR(o.distance, g.distance, 1e-3f) << i;
        EXPECT_GT(o.normal.dot(g.normal), std::cos(0.03f)) << i;
    }
    EXPECT_GT(touching, 150);
}
