/*
 * Checks collision enter events and layer filtering by running scenes and comparing what the
 * objects receive with what physics or Bullet's own manifolds say. Single drops check impact
 * speed, normals and signs on both sides, while bounces and replaced colliders check what counts
 * as a new touch. The largest test records each enter in a busy heap and, after every step,
 * rebuilds the expected list from the manifolds and the touching pairs of the step before. That
 * comparison depends on order: clear the record, run one step, read the manifolds, then keep this
 * step's pairs for the next.
 */
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/PhysicsOwner.h"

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
    // The ball's centre rests at 0.5, so starting it at height + 0.5 makes it fall exactly the
    // given height.
    GameObject& ball = Ball({0, c.height + 0.5f, 0});
    ball.Get<Rigidbody>()->SetCollisionDetection(c.mode);
    auto& ballLog = ball.Add<EventLog>();
    // The fall time is sqrt(2h/g), about 1.01 s for 5 m; the two further seconds let the ball
    // settle and would expose a second enter.
    Run(std::sqrt(2 * c.height / 9.81f) + 2.f);

    ASSERT_EQ(ballLog.enters.size(), 1u);
    ASSERT_EQ(groundLog.enters.size(), 1u);
    const Collision& hit = ballLog.enters[0];
    EXPECT_EQ(hit.gameObject, &ground);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(groundLog.enters[0].rigidbody, ball.Get<Rigidbody>());
    // The speed after a free fall is sqrt(2gh): 5 m gives about 9.9 m/s, with a tolerance of about
    // 0.7.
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
    // The first fall is 2 m, hitting at about 6.3 m/s; with half the speed kept, the next hits
    // come at about 3.1 and 1.6, the third after some 1.6 s.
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
    // Set as (8, 9) and read as (9, 8): the layer matrix has to be symmetric.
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
        // Two seconds of free fall cover almost 20 m, so the box is far below the ground unless
        // something stopped it.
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
    // After two seconds the box may be asleep, and a sleeping body would stay where it is even
    // with nothing left to hold it up.
    box.Get<Rigidbody>()->WakeUp();
    Run(1.f);
    EXPECT_LT(box.transform().position().y, -1.f);
}

namespace {

// Every enter delivered, in order, from recorders on the colliders' own objects.
struct Delivery {
    uint64_t self, other;
    size_t contacts;
    Vec3 firstPoint, impulse;
};

// Stores ids and values instead of the Collision itself, so the record can be compared after the
// callback. The out pointer must be set before the first step; an enter without contacts is
// recorded with self 0.
struct EnterRecorder : Behaviour {
    std::vector<Delivery>* out = nullptr;
    void OnCollisionEnter(const Collision& c) override {
        const Collider* self = c.contacts.empty() ? nullptr : c.contacts[0].thisCollider;
        out->push_back({self ? self->id() : 0, c.collider->id(), c.contacts.size(),
                        c.contacts.empty() ? Vec3{} : c.contacts[0].point, c.impulse});
    }
};

// The enters a step must bring, worked out the plain way from the world's manifolds: every touching
// point by its colliders' ids, all of them sorted and made unique (the first of a run stands for the
// pair), and the pairs not touching the step before, in that order, each on both sides.
struct TouchingPoint {
    // a is the smaller id and b the larger, whichever body they sit on; aOnBody0 keeps the side.
    // The ordering looks at the ids alone, so points of one pair from different manifolds count as
    // equal.
    uint64_t a, b;
    bool aOnBody0;
    const btPersistentManifold* manifold;
    bool operator<(const TouchingPoint& o) const { return a != o.a ? a < o.a : b < o.b; }
};

// Returns one point per touching pair, sorted by ids. The counter is added to, not reset, and
// grows by one for each pair absent from the given earlier set whose touching points lie in more
// than one manifold.
std::vector<TouchingPoint> TouchingPairs(btDispatcher& dispatcher, int& newPairsWithTwoManifolds,
                                         const std::set<std::pair<uint64_t, uint64_t>>& before) {
    std::vector<TouchingPoint> points;
    std::map<std::pair<uint64_t, uint64_t>, std::set<const btPersistentManifold*>> manifolds;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m.getNumContacts(); ++j) {
            const btManifoldPoint& pt = m.getContactPoint(j);
            // A Bullet manifold also holds points whose surfaces are still apart, so having
            // contacts does not yet mean touching.
            if (pt.getDistance() > ContactTracker::kTouchDistance) continue;
            // The point's index goes along with the body because one body can carry several
            // colliders, as the dumbbells below do.
            const Collider* c0 = PhysicsOwner::ColliderOf(*m.getBody0(), pt.m_index0);
            const Collider* c1 = PhysicsOwner::ColliderOf(*m.getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            points.push_back({std::min(c0->id(), c1->id()), std::max(c0->id(), c1->id()), c0->id() < c1->id(), &m});
            manifolds[{points.back().a, points.back().b}].insert(&m);
        }
    }
    // The order in which points are gathered and this comparison decide which manifold stands for
    // a pair that has two, and with it the expected contacts and impulse.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end(),
                             [](const TouchingPoint& x, const TouchingPoint& y) { return !(x < y) && !(y < x); }),
                 points.end());
    for (auto& [key, ms] : manifolds)
        if (ms.size() > 1 && !before.contains(key)) ++newPairsWithTwoManifolds;
    return points;
}

}  // namespace

TEST_F(PhysicsTest, EntersAreTheNewTouchingPairsOfEachStepInTheOrderOfTheirIds) {
    // A heap of boxes, balls and two-ball bodies thrown onto a ground and a wall, some fast enough for
    // the sweeps' predictive contacts, one shot through the others.
    std::vector<Delivery> delivered;
    auto record = [&](GameObject& g) { g.Add<EnterRecorder>().out = &delivered; };
    record(Ground(0));
    GameObject& wall = scene.Create("Wall");
    wall.transform().SetPosition({4, 0, 0});
    wall.Add<MeshCollider>(Wall(6));
    record(wall);
    for (int i = 0; i < 24; ++i) {
        // Five columns by rows of five, with depth cycling through three values: i = 7 lands at x
        // = -0.2, y = 2.1, z = 0.3.
        Vec3 at{-2.f + 0.9f * static_cast<float>(i % 5), 1.f + 1.1f * static_cast<float>(i / 5), 0.3f * static_cast<float>(i % 3)};
        if (i % 6 == 5) {
            GameObject& body = scene.Create("Dumbbell");
            body.transform().SetPosition(at);
            body.Add<Rigidbody>(1.f);
            // Both spheres are children of the one rigid body, so each end has its own collider id
            // and its own recorder.
            for (float side : {-0.3f, 0.3f}) {
                GameObject& end = scene.Create("End", &body);
                end.transform().SetLocalPosition({side, 0, 0});
                end.Add<SphereCollider>(0.2f);
                record(end);
            }
            continue;
        }
        GameObject& g = i % 2 ? Ball(at, 0.35f) : Box(at, Vec3::One() * 0.6f);
        auto& rb = *g.Get<Rigidbody>();
        // These are all boxes, since i is even: 4, 12 and 20 fly towards the wall at 30 m/s while
        // falling, and 0, 8 and 16 go straight down.
        if (i % 4 == 0) {
            rb.SetCollisionDetection(CollisionDetectionMode::Continuous);
            rb.SetVelocity({i % 8 ? 30.f : 0.f, -25.f, 0});
        }
        record(g);
    }
    GameObject& shot = Ball({-8, 1.5f, 0.3f}, 0.3f, "Shot");
    shot.Get<Rigidbody>()->SetCollisionDetection(CollisionDetectionMode::Continuous);
    shot.Get<Rigidbody>()->SetVelocity({60, 0, 0});
    record(shot);

    std::set<std::pair<uint64_t, uint64_t>> before;
    int newPairs = 0, newPairsWithTwoManifolds = 0;
    for (int step = 0; step < 250; ++step) {
        delivered.clear();
        scene.Frame(Time::fixedDeltaTime);
        std::vector<TouchingPoint> now = TouchingPairs(*world().bullet().getDispatcher(), newPairsWithTwoManifolds, before);
        std::vector<Delivery> expected;
        std::set<std::pair<uint64_t, uint64_t>> keys;
        for (const TouchingPoint& p : now) {
            // The key is stored before the test for old pairs; otherwise a lasting touch would
            // drop out of the set and count as new two steps later.
            keys.insert({p.a, p.b});
            if (before.contains({p.a, p.b})) continue;
            ++newPairs;
            const btPersistentManifold& m = *p.manifold;
            // The lower id is expected to hear of the touch first, then the higher.
            for (uint64_t self : {p.a, p.b}) {
                Delivery d{self, self == p.a ? p.b : p.a, 0, {}, {}};
                // All of the chosen manifold's points between the two colliders count here, even
                // those beyond the touch distance, which only decides whether the pair touches.
                // Points in another manifold of the same pair are left out.
                for (int j = 0; j < m.getNumContacts(); ++j) {
                    const btManifoldPoint& pt = m.getContactPoint(j);
                    const Collider* c0 = PhysicsOwner::ColliderOf(*m.getBody0(), pt.m_index0);
                    const Collider* c1 = PhysicsOwner::ColliderOf(*m.getBody1(), pt.m_index1);
                    // True when self is a and a is on body 0, or when self is b and a is on body
                    // 1.
                    bool selfIsBody0 = (self == p.a) == p.aOnBody0;
                    if ((selfIsBody0 ? c0 : c1)->id() != self || (selfIsBody0 ? c1 : c0)->id() != d.other) continue;
                    // Bullet's normal points from body 1 towards body 0, so it is turned round
                    // when self is on body 1 and always points towards self.
                    Vec3 normal = FromBt(pt.m_normalWorldOnB) * (selfIsBody0 ? 1.f : -1.f);
                    if (d.contacts++ == 0) d.firstPoint = (FromBt(pt.m_positionWorldOnA) + FromBt(pt.m_positionWorldOnB)) * 0.5f;
                    d.impulse += normal * pt.getAppliedImpulse();
                }
                expected.push_back(d);
            }
        }
        // This has to be an assertion that stops the test, as the loop below indexes delivered by
        // the expected size.
        ASSERT_EQ(delivered.size(), expected.size()) << "step " << step;
        for (size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(step) + ", enter " + std::to_string(k));
            EXPECT_EQ(delivered[k].self, expected[k].self);
            EXPECT_EQ(delivered[k].other, expected[k].other);
            EXPECT_EQ(delivered[k].contacts, expected[k].contacts);
            EXPECT_EQ(delivered[k].firstPoint, expected[k].firstPoint);
            EXPECT_EQ(delivered[k].impulse, expected[k].impulse);
        }
        before = std::move(keys);
    }
    // Guards against an empty success: without enough new pairs the comparisons above would prove
    // little.
    EXPECT_GT(newPairs, 40);
    // The case where the choice of manifold matters came up.
    EXPECT_GT(newPairsWithTwoManifolds, 0);
}

TEST_F(PhysicsTest, AColliderMadeWhereADestroyedOneLayIsANewTouch) {
    GameObject& ground = Ground(0);
    auto& groundLog = ground.Add<EventLog>();
    Ball({0, 0.5f, 0});
    Run(0.5f);
    ASSERT_EQ(groundLog.enters.size(), 1u);
    // Gone and made again between two steps, in the same place: the allocator often hands out the same
    // memory for it, which must not pass for the ball that was there.
    for (int round = 0; round < 3; ++round) {
        GameObject* old = scene.Find("Ball");
        ASSERT_NE(old, nullptr);
        // Kept only to compare addresses in the trace below; the collider is gone after the next
        // line and must not be read through this pointer.
        const Collider* oldCollider = old->Get<Collider>();
        scene.DestroyImmediate(*old);
        GameObject& ball = Ball({0, 0.5f, 0});
        auto& log = ball.Add<EventLog>();
        Run(0.1f);
        SCOPED_TRACE(ball.Get<Collider>() == oldCollider ? "same address" : "another address");
        EXPECT_EQ(log.enters.size(), 1u);
        // The ground's log lives through all rounds: one enter from the first ball plus one for
        // each replacement, so 2, 3 and 4.
        EXPECT_EQ(groundLog.enters.size(), 2u + static_cast<size_t>(round));
    }
}
