#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CapsuleTriangleAlgorithm.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SurfacePoints.h"

using namespace ts;
using namespace ts::test;

namespace {

// One triangle facing +z in a frame of its own, tilted in its mesh (its bounds then reach past
// its plane, as a tunnel's do); the mesh turned and moved, so that frames matter.
const btVector3 kTri[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
const btTransform kInMesh(btQuaternion(btVector3(1, 1, 0).normalized(), 0.5f), btVector3(0.2f, 0.1f, -0.3f));
const btTransform kMeshPose(btQuaternion(btVector3(1, -2, 0.5f).normalized(), 0.8f), btVector3(3, -1, 2));
const btTransform kTriPose = kMeshPose * kInMesh;
constexpr btScalar kRadius = 0.1f, kCylinder = 0.4f;

using Found = SurfacePoint;  // from the triangle towards the capsule, world

// The contacts one collision pass of a plain Bullet world finds between a capsule (pose in the
// triangle's frame, axis along its y) and the triangle, with or without the closed form registered.
std::vector<Found> Touch(const btTransform& capsuleAtTri, bool closedForm, btScalar* breaking = nullptr,
                         bool solidBehind = false, const btVector3* tri = kTri, btScalar radius = kRadius,
                         btScalar cylinder = kCylinder) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    if (closedForm) CapsuleTriangleAlgorithm::Register(dispatcher);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btTriangleMesh data;
    data.addTriangle(kInMesh * tri[0], kInMesh * tri[1], kInMesh * tri[2]);
    btBvhTriangleMeshShape mesh(&data, true);
    CapsuleTriangleAlgorithm::SetSolidBehind(mesh, solidBehind);
    btCollisionObject wall;
    wall.setCollisionShape(&mesh);
    wall.setWorldTransform(kMeshPose);
    wall.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    btCapsuleShape capsule(radius, cylinder);
    btCollisionObject limb;
    limb.setCollisionShape(&capsule);
    limb.setWorldTransform(kTriPose * capsuleAtTri);
    world.addCollisionObject(&wall);
    world.addCollisionObject(&limb);
    world.performDiscreteCollisionDetection();
    std::vector<Found> out = PointsFrom(wall, dispatcher, breaking);
    world.removeCollisionObject(&limb);
    world.removeCollisionObject(&wall);
    return out;
}

const Found& Deepest(const std::vector<Found>& f) {
    return *std::min_element(f.begin(), f.end(), [](const Found& a, const Found& b) { return a.distance < b.distance; });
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

namespace {

// A closed tube of rings along z, its triangles facing in, as a tunnel is seen.
std::shared_ptr<Mesh> Tube(float radius, float length, int sides) {
    auto m = std::make_shared<Mesh>();
    const int rings = static_cast<int>(length / 0.5f) + 1;
    for (int k = 0; k < rings; ++k)
        for (int j = 0; j < sides; ++j) {
            float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
            // A little roughness, as a tunnel's wall has.
            float r = radius + 0.15f * std::sin(3.f * static_cast<float>(j) + 1.7f * static_cast<float>(k));
            m->vertices.push_back({std::sin(a) * r, std::cos(a) * r, -length / 2 + 0.5f * static_cast<float>(k)});
        }
    for (int k = 0; k + 1 < rings; ++k)
        for (int j = 0; j < sides; ++j) {
            uint32_t i0 = k * sides + j, i1 = k * sides + (j + 1) % sides;
            uint32_t n0 = i0 + sides, n1 = i1 + sides;
            m->triangles.insert(m->triangles.end(), {i0, i1, n0, n0, i1, n1});
        }
    return m;
}

}  // namespace

TEST_F(PhysicsTest, LimbsThrownAtLaunchSpeedStayInsideATube) {
    constexpr float kTubeRadius = 2.f;
    auto tube = Tube(kTubeRadius, 30, 24);
    Vec3 a = tube->vertices[tube->triangles[0]], b = tube->vertices[tube->triangles[1]],
         c = tube->vertices[tube->triangles[2]];
    ASSERT_LT(Dot(Cross(b - a, c - a), a), 0) << "the tube's triangles must face its axis";
    scene.Create("Tube").Add<MeshCollider>(tube).SetSolidBehind(true);

    std::vector<Rigidbody*> limbs;
    for (int i = 0; i < 16; ++i) {
        float heading = 2 * kPi * static_cast<float>(i) / 16.f;
        GameObject& g = scene.Create("Limb");
        g.transform().SetPosition({0.2f * std::sin(heading), 0.2f * std::cos(heading), -10.f + 1.2f * i});
        g.transform().SetRotation(Quat::Euler(30.f * i, 50.f * i, 0));
        auto& rb = g.Add<Rigidbody>(2.5f);
        g.Add<CapsuleCollider>(0.05f + 0.002f * i, 0.42f, 1);
        rb.SetCollisionDetection(CollisionDetectionMode::Continuous);
        // Straight at the wall, glancing along it, or down the tube: up to 45 m/s.
        float along = (i % 3) * 12.f;
        rb.SetVelocity({35.f * std::sin(heading), 35.f * std::cos(heading), along});
        rb.SetAngularVelocity({(i % 5) * 4.f, 10.f, 0});
        limbs.push_back(&rb);
    }
    float farthest = 0;
    for (int step = 0; step < 100; ++step) {
        scene.Frame(Time::fixedDeltaTime);
        for (Rigidbody* rb : limbs) {
            Vec3 p = rb->position();
            farthest = std::max(farthest, std::sqrt(p.x * p.x + p.y * p.y));
        }
    }
    // The wall is rough by 0.15 m and a limb's centre stays a radius inside it.
    EXPECT_LT(farthest, kTubeRadius + 0.15f - 0.04f);
}

namespace {

struct SlopeCase {
    float friction;
    float slide;  // expected acceleration down the slope, m/s^2
};

class CapsuleOnASlope : public PhysicsTest, public ::testing::WithParamInterface<SlopeCase> {};

}  // namespace

TEST_P(CapsuleOnASlope, RestsOrSlidesAsFrictionSays) {
    const SlopeCase c = GetParam();
    constexpr float kSlope = 20.f;
    auto floor = std::make_shared<Mesh>();
    floor->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    floor->triangles = {0, 1, 2, 0, 2, 3};
    GameObject& ground = scene.Create("Slope");
    ground.transform().SetRotation(Quat::Euler(kSlope, 0, 0));
    ground.Add<MeshCollider>(floor).SetMaterial({c.friction, 0});

    // Lying along the fall line, so it can slide but not roll.
    GameObject& limb = scene.Create("Limb");
    Quat tilt = Quat::Euler(kSlope, 0, 0);
    limb.transform().SetPosition(tilt * Vec3{0, 0.0601f, 1.f});
    limb.transform().SetRotation(tilt);
    auto& rb = limb.Add<Rigidbody>(3.f);
    limb.Add<CapsuleCollider>(0.06f, 0.5f, 2).SetMaterial({c.friction, 0});

    Run(0.3f);
    Vec3 start = rb.position();
    float startSpeed = rb.velocity().Length();
    Run(1.f);
    Vec3 moved = rb.position() - start;
    Vec3 down = tilt * Vec3{0, 0, 1};
    if (down.y > 0) down = down * -1.f;
    if (c.slide == 0) {
        EXPECT_LT(moved.Length(), 0.005f);
        EXPECT_LT(rb.velocity().Length(), 0.02f);
    } else {
        float expected = startSpeed + c.slide * 0.5f;  // mean speed over the second
        EXPECT_NEAR(Dot(moved, down), expected, 0.15f * expected);
    }
    // Either way it stays on the slope, not in it nor bouncing off it.
    Vec3 local = tilt.Inverse() * rb.position();
    EXPECT_NEAR(local.y, 0.06f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Frictions, CapsuleOnASlope,
                         ::testing::Values(SlopeCase{0.6f, 0},
                                           SlopeCase{0.1f, 9.81f * (0.34202f - 0.1f * 0.93969f)}));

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
