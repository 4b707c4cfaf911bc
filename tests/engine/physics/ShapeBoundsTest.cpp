/*
 * Holds ShapeBounds::Of and the bounds StaticCcdWorld hands its broadphase against Bullet's own
 * getAabb, float for float. The first test takes one shape at a time through many poses. The
 * second puts the same shapes into a world, with a compound, an enormous box and a plain collision
 * object, moves everything before each detection pass and reads the bounds back from the
 * broadphase proxies. Fixed seeds let a failing pose or pass be met again on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/ImpulseSolver.h"
#include "engine/physics/ShapeBounds.h"
#include "engine/physics/StaticCcdWorld.h"
#include "engine/physics/SweepBroadphase.h"

using namespace ts;

namespace {

// Compares x, y and z alone: the fourth float of a btVector3 is no part of the bounds. 0 and -0
// count as different.
bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

btTransform RandomPose(std::mt19937& rng) {
    std::uniform_real_distribution<float> u(-1, 1);
    // The last component stays between 0.5 and 2.5, so the quaternion is never near zero length
    // and can be normalized.
    btQuaternion q(u(rng), u(rng), u(rng), u(rng) + 1.5f);
    q.normalize();
    return btTransform(q, btVector3(40 * u(rng), 40 * u(rng), 40 * u(rng)));
}

// Holds a factory instead of a shape, because test parameters must be copyable and a unique_ptr is
// not; each call also gives a fresh shape.
struct ShapeCase {
    const char* name;
    std::function<std::unique_ptr<btCollisionShape>()> make;
};
// GoogleTest finds this by its name and argument type, and prints the case's name in place of its
// raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

const ShapeCase kShapes[] = {
    {"capsule_y", [] { return std::make_unique<btCapsuleShape>(0.07f, 0.31f); }},
    {"capsule_x", [] { return std::make_unique<btCapsuleShapeX>(0.05f, 0.22f); }},
    {"capsule_z", [] { return std::make_unique<btCapsuleShapeZ>(0.3f, 1.7f); }},
    {"box", [] { return std::make_unique<btBoxShape>(btVector3(0.17f, 0.12f, 0.09f)); }},
    {"box_margin", [] {
         auto box = std::make_unique<btBoxShape>(btVector3(0.5f, 2.f, 0.01f));
         // This margin exceeds the half extent in z. Bullet stores the box less its margin, here
         // 0.01 - 0.013 = -0.003, and the true extent returns only when the margin is added again.
         box->setMargin(0.013f);
         return box;
     }},
    {"box_scaled", [] {
         auto box = std::make_unique<btBoxShape>(btVector3(0.2f, 0.3f, 0.4f));
         // Half extents become 0.26, 0.21 and 0.84, a different factor on each axis.
         box->setLocalScaling(btVector3(1.3f, 0.7f, 2.1f));
         return box;
     }},
    {"sphere", [] { return std::make_unique<btSphereShape>(0.11f); }},
    {"sphere_scaled", [] {
         auto sphere = std::make_unique<btSphereShape>(0.4f);
         sphere->setLocalScaling(btVector3(1.7f, 1.7f, 1.7f));
         return sphere;
     }},
    {"cylinder", [] { return std::make_unique<btCylinderShape>(btVector3(0.2f, 0.5f, 0.2f)); }},
};

class ShapeBoundsTest : public ::testing::TestWithParam<ShapeCase> {};

// The bounds must be the very floats the shape's own getAabb gives, for every pose.
TEST_P(ShapeBoundsTest, SameBitsAsTheShapesOwnBounds) {
    std::unique_ptr<btCollisionShape> shape = GetParam().make();
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        // The identity comes first, as the one pose without rotation or offset.
        btTransform pose = i == 0 ? btTransform::getIdentity() : RandomPose(rng);
        btVector3 wantMin, wantMax, gotMin, gotMax;
        shape->getAabb(pose, wantMin, wantMax);
        ShapeBounds::Of(*shape, pose, gotMin, gotMax);
        ASSERT_TRUE(SameBits(wantMin, gotMin) && SameBits(wantMax, gotMax)) << "pose " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeBoundsTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// The world's bounds pass: awake bodies and static geometry get Bullet's bounds (shape bounds widened by
// the contact threshold) bit for bit, sleeping bodies keep theirs unless every object's bounds are asked
// for, and a body with absurd bounds leaves the simulation as Bullet has it.
TEST(ShapeBoundsWorldTest, BoundsPassMatchesBullets) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    SweepBroadphase broadphase;
    ImpulseSolver solver;
    StaticCcdWorld world(&dispatcher, &broadphase, &solver, &config);

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    for (const ShapeCase& c : kShapes) shapes.push_back(c.make());
    auto compound = std::make_unique<btCompoundShape>();
    // The compound keeps raw pointers to its children, which shapes goes on owning and which are
    // also added to the world by themselves.
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)), shapes[0].get());
    compound->addChildShape(btTransform(btQuaternion(0.3f, 0.1f, 0.2f), btVector3(0.1f, 0, 0)), shapes[3].get());
    shapes.push_back(std::move(compound));
    auto huge = std::make_unique<btBoxShape>(btVector3(1e7f, 1e7f, 1e7f));

    std::mt19937 rng(3);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    auto add = [&](btCollisionShape* shape, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, shape, inertia));
        bodies.back()->setWorldTransform(RandomPose(rng));
        world.addRigidBody(bodies.back().get());
    };
    // Ten shapes in four rounds: three rounds of dynamic bodies, then one of static ones.
    for (int round = 0; round < 4; ++round)
        for (auto& shape : shapes) add(shape.get(), round == 3 ? 0.f : 1.f);
    // Bullet disables a moving object once the squared diagonal of its bounds reaches 1e12; here
    // it is at least 3 * (2e7)^2 = 1.2e15. A static body is exempt, hence the mass.
    add(huge.get(), 1.f);
    btCollisionObject slab;  // static geometry that comes in as a plain collision object
    slab.setCollisionShape(shapes[3].get());
    slab.setWorldTransform(RandomPose(rng));
    world.addCollisionObject(&slab);

    // Takes indices 0, 3, ... 27 among the dynamic bodies, ten sleepers in all. The huge box, at
    // index 40, stays awake.
    for (size_t i = 0; i < bodies.size(); i += 3)
        if (!bodies[i]->isStaticObject()) bodies[i]->forceActivationState(ISLAND_SLEEPING);
    std::vector<btCollisionObject*> objects;
    for (auto& body : bodies) objects.push_back(body.get());
    objects.push_back(&slab);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    int updated = 0;
    for (int pass = 0; pass < 4; ++pass) {
        // The game updates only awake objects' bounds; Bullet's default is all of them.
        bool all = pass == 3;
        world.setForceUpdateAllAabbs(all);
        std::vector<bool> wasActive;
        std::vector<btVector3> oldMin;
        for (btCollisionObject* object : objects) {
            object->setWorldTransform(RandomPose(rng));
            // Noted before the pass, because the pass itself changes the huge box's state.
            // Sleepers are moved as well, so refreshed bounds would show.
            wasActive.push_back(all || object->isActive());
            oldMin.push_back(object->getBroadphaseHandle()->m_aabbMin);
        }
        // Finds collisions without moving anything, so the transforms read below are still the
        // ones set above.
        world.performDiscreteCollisionDetection();
        for (size_t i = 0; i < objects.size(); ++i) {
            const btCollisionObject& object = *objects[i];
            const btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
            // The huge box is checked here too on passes 1 and 2, having been disabled on pass 0;
            // pass 3 asks for all objects and brings it to the next branch.
            if (!wasActive[i]) {
                EXPECT_TRUE(SameBits(proxy.m_aabbMin, oldMin[i])) << "a sleeper's bounds were updated: " << object.getCollisionShape()->getName() << " state " << object.getActivationState() << " pass " << pass;
            } else if (object.getCollisionShape() == huge.get()) {
                EXPECT_EQ(object.getActivationState(), DISABLE_SIMULATION);
            } else {
                btVector3 min, max;
                object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
                min -= threshold;
                max += threshold;
                EXPECT_TRUE(SameBits(proxy.m_aabbMin, min) && SameBits(proxy.m_aabbMax, max))
                    << object.getCollisionShape()->getName() << " pass " << pass;
                ++updated;
            }
        }
    }
    // Guards against a run that compared almost nothing: twenty awake bodies and the slab already
    // give 63 in the first three passes.
    EXPECT_GT(updated, 3 * 15);
    // The world was declared before the slab and the bodies and so outlives them; they must leave
    // it first.
    world.removeCollisionObject(&slab);
    for (auto& body : bodies) world.removeRigidBody(body.get());
}

}  // namespace
