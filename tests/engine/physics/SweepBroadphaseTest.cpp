#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/SweepBroadphase.h"

using namespace ts;

namespace {

using Pair = std::pair<int, int>;  // indices of the two bodies, lower first

// How a crowd of boxes moves between passes.
struct Motion {
    const char* name;
    float step;          // largest move along each axis per pass
    float asleep;        // chance that a body is not moved (nor its box set) in a pass
    float churn;         // chance per pass that one body leaves and another enters
    bool staticsMove;    // code moves a piece of static geometry now and then
};
void PrintTo(const Motion& m, std::ostream* os) { *os << m.name; }

// Boxes handed straight to the broadphase, the way a world hands it its bodies' bounds: a few large
// static slabs (one of them holding every body, like the tunnel), the rest moving. Each body carries
// group and mask bits, so the pair cache's own filter refuses some pairs.
class Crowd {
public:
    Crowd(SweepBroadphase& broadphase, btDispatcher& dispatcher, uint32_t seed)
        : broadphase_(broadphase), dispatcher_(dispatcher), rng_(seed) {}
    ~Crowd() {
        for (size_t i = 0; i < bodies_.size(); ++i)
            if (bodies_[i].proxy) Leave(static_cast<int>(i));
    }

    void Fill(int statics, int moving) {
        Enter(true, btVector3(-20, -20, -20), btVector3(20, 20, 20));
        for (int i = 1; i < statics; ++i) {
            btVector3 c(Uniform(-8, 8), Uniform(-8, 8), Uniform(-8, 8));
            btVector3 half(Uniform(0.2f, 2), Uniform(0.2f, 2), Uniform(0.2f, 2));
            Enter(true, c - half, c + half);
        }
        for (int i = 0; i < moving; ++i) EnterMoving();
    }

    void Step(const Motion& m) {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            Body& b = bodies_[i];
            if (!b.proxy) continue;
            if (b.isStatic) {
                if (m.staticsMove && i > 0 && Uniform(0, 1) < 0.02f) Shift(b, btVector3(Uniform(-1, 1), 0, 0));
                continue;
            }
            if (Uniform(0, 1) < m.asleep) continue;
            btVector3 d(Uniform(-m.step, m.step), Uniform(-m.step, m.step), Uniform(-m.step, m.step));
            // Keep the crowd inside the tunnel's box.
            for (int k = 0; k < 3; ++k)
                if (std::abs(b.min[k] + d[k]) > 9) d[k] = -d[k];
            Shift(b, d);
        }
        if (Uniform(0, 1) < m.churn) {
            std::vector<int> moving;
            for (size_t i = 0; i < bodies_.size(); ++i)
                if (bodies_[i].proxy && !bodies_[i].isStatic) moving.push_back(static_cast<int>(i));
            Leave(moving[static_cast<size_t>(Uniform(0, 0.999f) * static_cast<float>(moving.size()))]);
            EnterMoving();
        }
        broadphase_.calculateOverlappingPairs(&dispatcher_);
    }

    void LeaveAll() {
        for (size_t i = bodies_.size(); i-- > 0;)
            if (bodies_[i].proxy) Leave(static_cast<int>(i));
    }

    // The cache's pairs in its own order, by body index.
    std::vector<Pair> CachedPairs() const {
        std::vector<Pair> out;
        btOverlappingPairCache* cache = broadphase_.getOverlappingPairCache();
        for (int i = 0; i < cache->getNumOverlappingPairs(); ++i) {
            const btBroadphasePair& p = cache->getOverlappingPairArray()[i];
            out.push_back(Ordered(IndexOf(p.m_pProxy0), IndexOf(p.m_pProxy1)));
        }
        return out;
    }

    // Every pair the cache must hold: boxes overlap, the filter bits agree, not both static.
    std::set<Pair> TouchingPairs() const {
        std::set<Pair> out;
        for (size_t i = 0; i < bodies_.size(); ++i)
            for (size_t j = i + 1; j < bodies_.size(); ++j)
                if (Pairs(i, j) && TestAabbAgainstAabb2(bodies_[i].min, bodies_[i].max, bodies_[j].min, bodies_[j].max))
                    out.insert({static_cast<int>(i), static_cast<int>(j)});
        return out;
    }

    // Largest gap along any axis between the boxes of two bodies (0 when they overlap).
    float Gap(int a, int b) const {
        float gap = 0;
        for (int k = 0; k < 3; ++k)
            gap = std::max({gap, bodies_[a].min[k] - bodies_[b].max[k], bodies_[b].min[k] - bodies_[a].max[k]});
        return gap;
    }
    bool Pairs(size_t i, size_t j) const {
        const Body& a = bodies_[i];
        const Body& b = bodies_[j];
        return a.proxy && b.proxy && !(a.isStatic && b.isStatic) && (a.group & b.mask) && (b.group & a.mask);
    }

private:
    struct Body {
        std::unique_ptr<btCollisionObject> object;
        btBroadphaseProxy* proxy = nullptr;
        btVector3 min, max;
        bool isStatic = false;
        int group = 1, mask = -1;
    };

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    static Pair Ordered(int a, int b) { return a < b ? Pair{a, b} : Pair{b, a}; }
    int IndexOf(const btBroadphaseProxy* p) const { return static_cast<int>(p->m_clientObject ? static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex() : -1); }

    void EnterMoving() {
        btVector3 c(Uniform(-6, 6), Uniform(-6, 6), Uniform(-6, 6));
        btVector3 half(Uniform(0.1f, 0.6f), Uniform(0.1f, 0.6f), Uniform(0.1f, 0.6f));
        Enter(false, c - half, c + half);
    }
    void Enter(bool isStatic, btVector3 min, btVector3 max) {
        Body b;
        b.object = std::make_unique<btCollisionObject>();
        b.object->setCollisionFlags(isStatic ? btCollisionObject::CF_STATIC_OBJECT : 0);
        b.object->setUserIndex(static_cast<int>(bodies_.size()));
        b.min = min;
        b.max = max;
        b.isStatic = isStatic;
        // One body in five is on a layer that only meets static geometry.
        if (!isStatic && Uniform(0, 1) < 0.2f) {
            b.group = 2;
            b.mask = 4;
        } else if (isStatic) {
            b.group = 4;
        }
        b.proxy = broadphase_.createProxy(min, max, BOX_SHAPE_PROXYTYPE, b.object.get(), b.group, b.mask, &dispatcher_);
        b.object->setBroadphaseHandle(b.proxy);
        bodies_.push_back(std::move(b));
    }
    void Leave(int i) {
        Body& b = bodies_[static_cast<size_t>(i)];
        broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(b.proxy, &dispatcher_);
        broadphase_.destroyProxy(b.proxy, &dispatcher_);
        b.proxy = nullptr;
    }
    void Shift(Body& b, btVector3 d) {
        b.min += d;
        b.max += d;
        broadphase_.setAabb(b.proxy, b.min, b.max, &dispatcher_);
    }

    SweepBroadphase& broadphase_;
    btDispatcher& dispatcher_;
    std::mt19937 rng_;
    std::vector<Body> bodies_;
};

class SweepBroadphaseTest : public ::testing::TestWithParam<Motion> {
protected:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    SweepBroadphase broadphase_;
};

// The fat boxes reach a margin past the bounds, and a box moving without changing size stays within a
// margin of where its fat box was grown: two boxes in one pair are never further apart than this.
constexpr float kPairReach = 4 * 0.05f + 1e-4f;

}  // namespace

TEST_P(SweepBroadphaseTest, HoldsEveryTouchingPairAndNoneFarApartAndPlaysTheSameAfterAReset) {
    const Motion& motion = GetParam();
    std::vector<std::vector<Pair>> firstRun;
    for (int run = 0; run < 2; ++run) {
        Crowd crowd(broadphase_, dispatcher_, 7);
        crowd.Fill(12, 150);
        broadphase_.calculateOverlappingPairs(&dispatcher_);
        for (int pass = 0; pass < 120; ++pass) {
            crowd.Step(motion);
            std::vector<Pair> cached = crowd.CachedPairs();
            if (run == 0) {
                std::set<Pair> held(cached.begin(), cached.end());
                ASSERT_EQ(held.size(), cached.size()) << motion.name << ": a pair twice, pass " << pass;
                for (const Pair& p : crowd.TouchingPairs())
                    ASSERT_TRUE(held.count(p)) << motion.name << ": bodies " << p.first << " and " << p.second
                                               << " touch but are not paired, pass " << pass;
                for (const Pair& p : cached) {
                    ASSERT_TRUE(crowd.Pairs(static_cast<size_t>(p.first), static_cast<size_t>(p.second)))
                        << motion.name << ": a pair the filter or statics rule refuses, pass " << pass;
                    ASSERT_LE(crowd.Gap(p.first, p.second), kPairReach)
                        << motion.name << ": bodies " << p.first << " and " << p.second << " far apart, pass " << pass;
                }
                firstRun.push_back(cached);
            } else {
                // A replay must step the same as its drop: after an emptied broadphase is reset, the
                // same comings, goings and moves give the same pairs in the same order.
                ASSERT_EQ(cached, firstRun[static_cast<size_t>(pass)]) << motion.name << ": pass " << pass;
            }
        }
        crowd.LeaveAll();
        EXPECT_EQ(broadphase_.getOverlappingPairCache()->getNumOverlappingPairs(), 0);
        broadphase_.resetPool(&dispatcher_);
    }
}

TEST_P(SweepBroadphaseTest, StripsPairAsOneSweepOverEveryBodyInItsOrder) {
    // The cache keeps pairs in the order they were proposed, and that order is the order of the contacts
    // and the solver's rows: the strips must propose what one sweep over every body proposes, in its order.
    const Motion& motion = GetParam();
    SweepBroadphase plain(false);
    Crowd striped(broadphase_, dispatcher_, 7), reference(plain, dispatcher_, 7);
    striped.Fill(12, 150);
    reference.Fill(12, 150);
    broadphase_.calculateOverlappingPairs(&dispatcher_);
    plain.calculateOverlappingPairs(&dispatcher_);
    for (int pass = 0; pass < 120; ++pass) {
        striped.Step(motion);
        reference.Step(motion);
        ASSERT_EQ(striped.CachedPairs(), reference.CachedPairs()) << motion.name << ": pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(Motions, SweepBroadphaseTest,
                         ::testing::Values(Motion{"drifting", 0.04f, 0, 0, false},
                                           Motion{"falling fast", 0.7f, 0, 0, false},
                                           Motion{"half asleep", 0.04f, 0.5f, 0, false},
                                           Motion{"coming and going", 0.3f, 0.2f, 0.5f, false},
                                           Motion{"static geometry moved by code", 0.04f, 0.3f, 0.2f, true}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

// Ray casts and box queries through a world: the closest hit and every body a box query reports must
// be what Bullet's own tree broadphase gives for the same bodies.
TEST(SweepBroadphaseQueryTest, RaysAndBoxQueriesAnswerAsBulletsTreeDoes) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatchA(&config), dispatchB(&config);
    btDbvtBroadphase tree;
    SweepBroadphase sweep;
    btCollisionWorld worldA(&dispatchA, &tree, &config), worldB(&dispatchB, &sweep, &config);
    btSphereShape ball(0.4f);
    btBoxShape slab(btVector3(3, 0.2f, 3));
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-6, 6);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int i = 0; i < 160; ++i) {
        bool isStatic = i % 8 == 0;
        btTransform pose(btQuaternion(btVector3(0, 1, 0), 0.1f * static_cast<float>(i)), btVector3(u(rng), u(rng), u(rng)));
        for (btCollisionWorld* w : {&worldA, &worldB}) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(isStatic ? static_cast<btCollisionShape*>(&slab) : &ball);
            o->setCollisionFlags(isStatic ? btCollisionObject::CF_STATIC_OBJECT : 0);
            o->setWorldTransform(pose);
            o->setUserIndex(i);
            w->addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
    }
    worldA.updateAabbs();
    worldB.updateAabbs();
    worldA.performDiscreteCollisionDetection();
    worldB.performDiscreteCollisionDetection();

    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        btVector3 from(u(rng), u(rng), u(rng)), to(u(rng), u(rng), u(rng));
        btCollisionWorld::ClosestRayResultCallback a(from, to), b(from, to);
        worldA.rayTest(from, to, a);
        worldB.rayTest(from, to, b);
        ASSERT_EQ(a.hasHit(), b.hasHit()) << "ray " << i;
        if (!a.hasHit()) continue;
        ++hits;
        EXPECT_EQ(a.m_collisionObject->getUserIndex(), b.m_collisionObject->getUserIndex()) << "ray " << i;
        EXPECT_EQ(a.m_closestHitFraction, b.m_closestHitFraction) << "ray " << i;
    }
    EXPECT_GT(hits, 50);

    struct Reported : btBroadphaseAabbCallback {
        std::set<int> bodies;
        btVector3 min, max;
        bool process(const btBroadphaseProxy* p) override {
            // The tree reports by its grown boxes; what counts is every body whose bounds overlap.
            if (TestAabbAgainstAabb2(min, max, p->m_aabbMin, p->m_aabbMax))
                bodies.insert(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex());
            return true;
        }
    };
    for (int i = 0; i < 100; ++i) {
        btVector3 c(u(rng), u(rng), u(rng)), half(1.5f, 1.5f, 1.5f);
        Reported a, b;
        a.min = b.min = c - half;
        a.max = b.max = c + half;
        tree.aabbTest(a.min, a.max, a);
        sweep.aabbTest(b.min, b.max, b);
        EXPECT_EQ(a.bodies, b.bodies) << "box " << i;
    }
    for (int i = worldA.getNumCollisionObjects() - 1; i >= 0; --i) worldA.removeCollisionObject(worldA.getCollisionObjectArray()[i]);
    for (int i = worldB.getNumCollisionObjects() - 1; i >= 0; --i) worldB.removeCollisionObject(worldB.getCollisionObjectArray()[i]);
}
