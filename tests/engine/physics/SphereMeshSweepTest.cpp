/*
 * Checks a sphere swept against triangles in two ways. A table of hand-worked cases goes through
 * SweepTriangle on one fixed triangle, testing fraction, normal and contact point. Then seeded
 * random triangles, each in a posed mesh object, are swept by both Sweep and Bullet's convex cast,
 * and the two callbacks are compared.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/SphereMeshSweep.h"

using namespace ts;

namespace {

const btVector3 kTri[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};

// The normal points from the triangle towards the sphere, so it flips for a hit from behind. Rows
// that miss leave fraction and normal as fillers, which the test returns before reading.
struct SweepCase {
    const char* what;
    btVector3 from, motion;
    bool hits;
    btScalar fraction;
    btVector3 normal;
};

class SphereTriangleTest : public ::testing::TestWithParam<SweepCase> {};

}  // namespace

TEST_P(SphereTriangleTest, FindsTheFirstTouchOfFaceEdgeOrCorner) {
    const SweepCase c = GetParam();
    SphereMeshSweep::Hit hit{};
    bool hits = SphereMeshSweep::SweepTriangle(c.from, c.motion, 0.5f, kTri, 1, hit);
    ASSERT_EQ(hits, c.hits) << c.what;
    if (!hits) return;
    EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f) << c.what;
    EXPECT_NEAR((hit.normal - c.normal).length(), 0, 1e-4f) << c.what;
    // At first touch the centre is one radius, 0.5, from the contact point. A hit at fraction 0
    // has not moved, so 0.2 is the starting height of the one row that begins in contact; another
    // such row would need its own distance.
    EXPECT_NEAR((c.from + c.motion * hit.fraction - hit.point).length(), hit.fraction > 0 ? 0.5f : 0.2f, 1e-4f) << c.what;
}

// With radius 0.5, the face is met at z = 0.5, so (2 - 0.5) / 3 = 0.5. The edge lies 0.3 to the
// side, leaving a height of 0.4 and (2 - 0.4) / 3. The corner is exactly 0.5 away sideways, so
// contact waits until z = 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SphereTriangleTest,
    ::testing::Values(SweepCase{"face", {0.5f, 0.5f, 2}, {0, 0, -3}, true, 0.5f, {0, 0, 1}},
                      SweepCase{"back of the face", {0.5f, 0.5f, -2}, {0, 0, 3}, true, 0.5f, {0, 0, -1}},
                      SweepCase{"edge", {1, -0.3f, 2}, {0, 0, -3}, true, 1.6f / 3, {0, -0.6f, 0.8f}},
                      SweepCase{"corner", {-0.3f, -0.4f, 2}, {0, 0, -3}, true, 2.f / 3, {-0.6f, -0.8f, 0}},
                      SweepCase{"beside", {3, 3, 2}, {0, 0, -3}, false, 0, {}},
                      SweepCase{"along, above", {-1, 0.5f, 0.6f}, {4, 0, 0}, false, 0, {}},
                      SweepCase{"moving away", {0.5f, 0.5f, 1}, {0, 0, 1}, false, 0, {}},
                      SweepCase{"too short", {0.5f, 0.5f, 2}, {0, 0, -1}, false, 0, {}},
                      SweepCase{"already touching", {0.5f, 0.5f, 0.2f}, {0, 0, -1}, true, 0, {0, 0, 1}}));

TEST(SphereMeshSweepTest, AgreesWithBulletsConvexCastOnAMesh) {
    // Random triangles and sweeps through a real mesh shape, against Bullet's own cast.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-3, 3);
    auto v = [&] { return btVector3(u(rng), u(rng), u(rng)); };
    int both = 0, disagree = 0;
    for (int i = 0; i < 400; ++i) {
        btTriangleMesh data;
        data.addTriangle(v(), v(), v());
        btBvhTriangleMeshShape mesh(&data, true);
        btCollisionObject object;
        object.setCollisionShape(&mesh);
        object.setWorldTransform(btTransform(btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f), v()));
        // Radii run from 0.1 to 1.3.
        btScalar r = 0.1f + 0.2f * (u(rng) + 3);
        btVector3 from = object.getWorldTransform() * (v() * 2), to = object.getWorldTransform() * v();

        btCollisionWorld::ClosestConvexResultCallback ours(from, to), theirs(from, to);
        SphereMeshSweep::Sweep(object, mesh, r, from, to, ours);
        btSphereShape sphere(r);
        btCollisionWorld::objectQuerySingle(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), &object, &mesh,
                                            object.getWorldTransform(), theirs, 0);
        if (ours.hasHit() != theirs.hasHit()) {
            ++disagree;  // a grazing pass can fall either way within Bullet's tolerance
            continue;
        }
        if (!ours.hasHit()) continue;
        ++both;
        // Scaling by the sweep's length makes the tolerance a distance, equally strict for short
        // and long sweeps.
        btScalar length = (to - from).length();
        EXPECT_NEAR(ours.m_closestHitFraction * length, theirs.m_closestHitFraction * length, 0.01f) << i;
        EXPECT_GT(ours.m_hitNormalWorld.dot(theirs.m_hitNormalWorld), 0.95f) << i;
    }
    // Trials where both miss compare nothing, so this keeps the test from passing on misses alone.
    EXPECT_GT(both, 40);
    EXPECT_LE(disagree, 4);
}
