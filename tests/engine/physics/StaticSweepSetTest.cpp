#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "engine/physics/StaticSweepSet.h"

using namespace ts;

namespace {

bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0; }

// A bumpy floor, a tilted copy of it above as a roof, and a box: static geometry a sweep can meet from
// any side, in a world of its own so that each object has its broadphase bounds.
class StaticSweepSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> bump(-0.3f, 0.3f);
        constexpr int kCells = 12;
        for (int x = 0; x < kCells; ++x)
            for (int z = 0; z < kCells; ++z) {
                auto at = [&](int i, int k) { return btVector3(i - kCells / 2.f, 0, k - kCells / 2.f); };
                btVector3 a = at(x, z), b = at(x + 1, z), c = at(x + 1, z + 1), d = at(x, z + 1);
                a.setY(bump(rng));
                c.setY(bump(rng));
                data_.addTriangle(a, b, c);
                data_.addTriangle(a, c, d);
            }
        mesh_ = std::make_unique<btBvhTriangleMeshShape>(&data_, true);
        box_ = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        Add(floor_, *mesh_, btTransform::getIdentity());
        Add(roof_, *mesh_, btTransform(btQuaternion(btVector3(1, 0, 1).normalized(), 2.9f), btVector3(0, 2.5f, 0)));
        Add(block_, *box_, btTransform(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(1.3f, 0.6f, -0.7f)));
    }
    void TearDown() override {
        for (btCollisionObject* o : {&floor_, &roof_, &block_}) world_.removeCollisionObject(o);
    }
    void Add(btCollisionObject& object, btCollisionShape& shape, const btTransform& pose) {
        object.setCollisionShape(&shape);
        object.setWorldTransform(pose);
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world_.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        set_.Add(object);
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
    btTriangleMesh data_;
    std::unique_ptr<btBvhTriangleMeshShape> mesh_;
    std::unique_ptr<btBoxShape> box_;
    btCollisionObject floor_, roof_, block_;
    StaticSweepSet set_;
};

}  // namespace

TEST_F(StaticSweepSetTest, SweepInsideAGatheredBoxFindsWhatTheWholeSetGives) {
    // The second sweep of a body's step only looks at what the first look gathered around its path; any
    // path whose ends stay within the slack of the path looked at must find the very same first hit, to
    // the bit, or a body would pass a wall (or the drop would play differently).
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1, 1);
    auto within = [&](float length) {
        btVector3 v(u(rng), u(rng), u(rng));
        while (v.length2() < 1e-6f) v = btVector3(u(rng), u(rng), u(rng));
        return v.normalized() * length;
    };
    int hits = 0, misses = 0, wholeHits = 0, cleared = 0;
    for (int trial = 0; trial < 1000; ++trial) {
        btVector3 from(4 * u(rng), 1.2f + 1.2f * u(rng), 4 * u(rng));
        btVector3 end = from + within(0.05f + 1.5f * (u(rng) + 1));
        btScalar radius = 0.03f + 0.1f * (u(rng) + 1);
        btScalar slack = btMax(btScalar(0.25) * (end - from).length(), radius);
        btVector3 reach(radius + slack, radius + slack, radius + slack);
        btVector3 min = from, max = from;
        min.setMin(end);
        max.setMax(end);
        StaticSweepSet::Near near;
        bool found = set_.Gather(min - reach, max + reach, near);
        ASSERT_EQ(found, set_.Touches(min - reach, max + reach)) << trial;
        btSphereShape sphere(radius);
        for (int solved = 0; solved < 6; ++solved) {
            // The planned path itself, then ends moved by up to the slack, the last ones by all of it.
            float move = solved == 0 ? 0.f : slack * (solved < 4 ? (u(rng) + 1) / 2 : 1.f);
            btTransform a(btQuaternion::getIdentity(), from + (solved == 0 ? btVector3(0, 0, 0) : within(move)));
            btTransform b(btQuaternion::getIdentity(), end + (solved == 0 ? btVector3(0, 0, 0) : within(move)));
            btCollisionWorld::ClosestConvexResultCallback whole(a.getOrigin(), b.getOrigin()),
                gathered(a.getOrigin(), b.getOrigin());
            set_.Sweep(sphere, a, b, whole, 0);
            if (found) set_.SweepNear(near, sphere, a, b, gathered, 0);
            ASSERT_EQ(whole.hasHit(), gathered.hasHit()) << trial << "/" << solved;
            // A way the gathered triangles' planes show clear is one no sweep finds anything on (it is
            // then not swept at all).
            if (found && set_.Clears(near, radius, a.getOrigin(), b.getOrigin())) {
                ++cleared;
                EXPECT_FALSE(whole.hasHit()) << trial << "/" << solved;
            }
            if (!whole.hasHit()) {
                ++misses;
                continue;
            }
            ++hits;
            wholeHits += whole.m_hitCollisionObject == &block_;
            EXPECT_EQ(whole.m_hitCollisionObject, gathered.m_hitCollisionObject) << trial << "/" << solved;
            EXPECT_EQ(whole.m_closestHitFraction, gathered.m_closestHitFraction) << trial << "/" << solved;
            EXPECT_TRUE(SameBits(whole.m_hitNormalWorld, gathered.m_hitNormalWorld)) << trial << "/" << solved;
            EXPECT_TRUE(SameBits(whole.m_hitPointWorld, gathered.m_hitPointWorld)) << trial << "/" << solved;
        }
        set_.Forget();
    }
    // Enough of each to mean something: meshes from both sides, the box, and clear paths, some of them
    // near enough to gather triangles.
    EXPECT_GT(hits, 300);
    EXPECT_GT(misses, 300);
    EXPECT_GT(wholeHits, 10);
    EXPECT_GT(cleared, 100);
}
