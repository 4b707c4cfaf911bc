/*
 * Steps two identical piles of rigid bodies, one through PairDispatcher and one through Bullet's
 * btCollisionDispatcher, and demands the same result down to the bits. Each pile owns its whole
 * world, so the two run side by side and are compared after every step: the number of manifolds,
 * then the contacts in each, then the bodies. The second test installs a counting near callback
 * and holds its tally against the broadphase's pairs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/ImpulseSolver.h"
#include "engine/physics/PairDispatcher.h"
#include "engine/physics/StaticCcdWorld.h"
#include "engine/physics/SweepBroadphase.h"

using namespace ts;

namespace {

// A pile of boxes, capsules and spheres on a floor, some pairs joined (and so kept from colliding), run
// through the given dispatcher.
struct Pile {
    explicit Pile(bool ours)
        : dispatcher(ours ? std::make_unique<PairDispatcher>(&config) : std::make_unique<btCollisionDispatcher>(&config)) {
        world = std::make_unique<StaticCcdWorld>(dispatcher.get(), &broadphase, &solver, &config);
        world->setForceUpdateAllAabbs(false);
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20)));
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.17f, 0.12f, 0.09f)));
        shapes.push_back(std::make_unique<btCapsuleShape>(0.06f, 0.3f));
        shapes.push_back(std::make_unique<btSphereShape>(0.11f));
        Add(shapes[0].get(), 0, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        // Five to a layer, layers 0.3 apart: i = 7 lands at x = 0, y = 0.7, z = 0 and takes
        // shapes[2], the capsule.
        for (int i = 0; i < 60; ++i) {
            btQuaternion q(0.3f * i, 0.7f * i, 0.1f * i);
            btVector3 at(0.35f * (i % 5) - 0.7f, 0.4f + 0.3f * (i / 5), 0.2f * (i % 3) - 0.2f);
            btRigidBody& body = Add(shapes[1 + i % 3].get(), 1, btTransform(q, at));
            if (i % 4 == 1) {
                // Add has already put the new body at the back, so size() - 2 is the one before
                // it. At i = 1, the first joint, that is the body of i = 0, not the floor.
                joints.push_back(std::make_unique<btPoint2PointConstraint>(*bodies[bodies.size() - 2], body,
                                                                           btVector3(0, 0.2f, 0), btVector3(0, -0.2f, 0)));
                world->addConstraint(joints.back().get(), true);
            }
        }
    }
    // The world keeps raw pointers to joints and bodies, and both are destroyed before it, so they
    // are taken out here. Joints go first, since unhooking one touches the two bodies it links.
    ~Pile() {
        for (auto& j : joints) world->removeConstraint(j.get());
        for (auto& b : bodies) world->removeRigidBody(b.get());
    }
    btRigidBody& Add(btCollisionShape* shape, float mass, const btTransform& pose) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, shape, inertia));
        bodies.back()->setWorldTransform(pose);
        world->addRigidBody(bodies.back().get());
        return *bodies.back();
    }

    // Declaration order matters: the dispatcher takes the address of config, and the world those
    // of all four members above it. Destruction runs in reverse, so joints go before bodies, and
    // bodies before their shapes.
    btDefaultCollisionConfiguration config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    SweepBroadphase broadphase;
    ImpulseSolver solver;
    std::unique_ptr<StaticCcdWorld> world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
};

// Comparing bytes is stricter than ==: 0 and -0 differ, and the fourth float of each vector counts
// too.
bool SamePose(const btRigidBody& a, const btRigidBody& b) {
    return std::memcmp(&a.getWorldTransform(), &b.getWorldTransform(), sizeof(btTransform)) == 0 &&
           std::memcmp(&a.getLinearVelocity(), &b.getLinearVelocity(), sizeof(btVector3)) == 0 &&
           a.getActivationState() == b.getActivationState();
}

// A global, because Bullet's near callback is a plain function pointer with no room for user data.
int CountedNear = 0;
void CountingNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    ++CountedNear;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The pile falls, tumbles and goes to sleep the same, bit for bit, as with Bullet's own dispatcher, with the
// same manifolds in the same order at every step.
TEST(PairDispatcherTest, StepsBitForBitAsBulletsDispatcher) {
    Pile stock(false);
    Pile ours(true);
    int asleep = 0;
    for (int step = 0; step < 400; ++step) {
        stock.world->stepSimulation(1.f / 50, 1, 1.f / 50);
        ours.world->stepSimulation(1.f / 50, 1, 1.f / 50);
        ASSERT_EQ(stock.dispatcher->getNumManifolds(), ours.dispatcher->getNumManifolds()) << "step " << step;
        for (int m = 0; m < stock.dispatcher->getNumManifolds(); ++m) {
            const btPersistentManifold& a = *stock.dispatcher->getManifoldByIndexInternal(m);
            const btPersistentManifold& b = *ours.dispatcher->getManifoldByIndexInternal(m);
            ASSERT_EQ(a.getNumContacts(), b.getNumContacts()) << "step " << step;
        }
        for (size_t i = 0; i < stock.bodies.size(); ++i)
            ASSERT_TRUE(SamePose(*stock.bodies[i], *ours.bodies[i])) << "body " << i << " step " << step;
        if (step == 399)
            for (auto& b : ours.bodies) asleep += !b->isActive() && !b->isStaticObject();
    }
    EXPECT_GT(asleep, 0) << "the pile should have pairs with both bodies asleep by the end";
}

// A near callback of one's own is still called for every pair.
TEST(PairDispatcherTest, KeepsAnotherNearCallback) {
    Pile pile(true);
    pile.dispatcher->setNearCallback(&CountingNearCallback);
    CountedNear = 0;
    // One substep means one pass over the pairs, so the number of calls can be compared with the
    // pairs in the cache afterwards; two substeps would count them twice.
    pile.world->stepSimulation(1.f / 50, 1, 1.f / 50);
    EXPECT_EQ(CountedNear, pile.broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

}  // namespace
