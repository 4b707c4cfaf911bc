/*
 * Drops the same boxes, balls and capsules onto a triangle mesh in two Bullet worlds, one with
 * ConvexMeshAlgorithm registered and one without, and requires the two to stay bit-identical. Both
 * worlds come from one constructor with fixed seeds, so they start equal and differ only in the
 * registered algorithm. They are then stepped in turn, comparing contact counts, poses and
 * velocities after each step. The run is repeated with and without BoxTriangleAlgorithm, and final
 * checks make sure that the bodies did touch and settle.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/BoxTriangleAlgorithm.h"
#include "engine/physics/CapsuleTriangleAlgorithm.h"
#include "engine/physics/ConvexMeshAlgorithm.h"

using namespace ts;

namespace {

// Compares bytes, so 0 and -0 differ, which == would let pass. Going through the 16-value matrix
// keeps the unused fourth element of Bullet's vectors out of the comparison.
bool SameBits(const btTransform& a, const btTransform& b) {
    btScalar fa[16], fb[16];
    a.getOpenGLMatrix(fa);
    b.getOpenGLMatrix(fb);
    return std::memcmp(fa, fb, sizeof fa) == 0;
}
bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0; }

// A bumpy floor, and the same floor tilted as a wall at one side.
btTriangleMesh* BumpyFloor() {
    // Built on the first call and shared by every Drop. The mesh shapes keep a pointer to it, so
    // it has to outlive them.
    static btTriangleMesh mesh = [] {
        btTriangleMesh m;
        std::mt19937 rng(9);
        std::uniform_real_distribution<float> bump(-0.2f, 0.2f);
        constexpr int kCells = 16;
        // Spans -4.8 to 4.8 on x and z: i = 0 gives 0.6 * (0 - 8). Each call draws a new height,
        // so a cell's corners are fetched once and used for both its triangles.
        auto at = [&](int i, int k) { return btVector3(0.6f * (i - kCells / 2), bump(rng), 0.6f * (k - kCells / 2)); };
        for (int i = 0; i < kCells; ++i)
            for (int k = 0; k < kCells; ++k) {
                btVector3 a = at(i, k), b = at(i + 1, k), c = at(i + 1, k + 1), d = at(i, k + 1);
                m.addTriangle(a, b, c);
                m.addTriangle(a, c, d);
            }
        return m;
    }();
    return &mesh;
}

// A world of falling boxes, balls and capsules on meshes; with or without the kept triangles, boxes
// against triangles by GJK or in closed form.
struct Drop {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBvhTriangleMeshShape mesh{BumpyFloor(), true};
    btBoxShape box{btVector3(0.2f, 0.12f, 0.1f)};
    btSphereShape ball{0.12f};
    btCapsuleShape capsule{0.06f, 0.3f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> ground;

    Drop(bool kept, bool boxClosedForm) {
        // Bullet looks up a pair's algorithm when the pair is first processed and then keeps it,
        // so registration has to come before the first step.
        CapsuleTriangleAlgorithm::Register(dispatcher);
        if (boxClosedForm) BoxTriangleAlgorithm::Register(dispatcher);
        if (kept) ConvexMeshAlgorithm::Register(dispatcher);
        // The floor before the bodies and the wall after them: the mesh comes first in one's pairs and second
        // in the other's.
        AddGround(btTransform::getIdentity());
        std::mt19937 rng(21);
        std::uniform_real_distribution<float> u(-1, 1);
        btCollisionShape* shapes[] = {&box, &ball, &capsule};
        for (int i = 0; i < 36; ++i) {
            btCollisionShape* shape = shapes[i % 3];
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            // Adding 2 keeps the axis's z at 1 or more, so it can't be zero when normalized. Start
            // heights climb from 0.6 at i = 0 to about 2.93 at i = 35.
            btTransform pose(btQuaternion(btVector3(u(rng), u(rng), u(rng) + 2).normalized(), 3 * u(rng)),
                             btVector3(3 * u(rng), 0.6f + 0.4f * i / 6, 3 * u(rng)));
            auto body = std::make_unique<btRigidBody>(1, nullptr, shape, inertia);
            body->setWorldTransform(pose);
            body->setLinearVelocity(btVector3(4 * u(rng), -6 + 2 * u(rng), 4 * u(rng)));
            body->setAngularVelocity(btVector3(5 * u(rng), 5 * u(rng), 5 * u(rng)));
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
        AddGround(btTransform(btQuaternion(btVector3(0, 0, 1), 1.2f), btVector3(4.5f, 0, 0)));
    }
    void AddGround(const btTransform& pose) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&mesh);
        object->setWorldTransform(pose);
        // Ground objects skip the static group, so floor and wall never pair with each other.
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        ground.push_back(std::move(object));
    }
    // Members are destroyed in reverse order, bodies and ground before the world, so the world
    // must let go of them here first.
    ~Drop() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& g : ground) world.removeCollisionObject(g.get());
    }
    // Counts body-against-body points as well as those on the meshes.
    int ContactPoints() {
        int points = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) points += dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
        return points;
    }
};

}  // namespace

// Bodies bouncing and coming to rest on meshes step exactly as with Bullet's own convex-mesh contacts:
// same poses and velocities to the bit, step after step.
TEST(ConvexMeshAlgorithmTest, BodiesOnAMeshStepAsWithBulletsOwnContacts) {
    for (bool boxClosedForm : {false, true}) {
        SCOPED_TRACE(boxClosedForm ? "boxes in closed form" : "boxes by GJK");
        auto stock = std::make_unique<Drop>(false, boxClosedForm);
        auto kept = std::make_unique<Drop>(true, boxClosedForm);
        int touching = 0;
        for (int step = 0; step < 300; ++step) {
            // With one substep of the same length as the frame, each call advances exactly one
            // fixed tick.
            stock->world.stepSimulation(1.f / 60, 1, 1.f / 60);
            kept->world.stepSimulation(1.f / 60, 1, 1.f / 60);
            ASSERT_EQ(stock->ContactPoints(), kept->ContactPoints()) << "step " << step;
            // Counts steps with contact, so that the match isn't just one of free fall.
            touching += stock->ContactPoints() > 0;
            for (size_t i = 0; i < stock->bodies.size(); ++i) {
                const btRigidBody& a = *stock->bodies[i];
                const btRigidBody& b = *kept->bodies[i];
                ASSERT_TRUE(SameBits(a.getWorldTransform(), b.getWorldTransform())) << "step " << step << " body " << i;
                ASSERT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity())) << "step " << step << " body " << i;
                ASSERT_TRUE(SameBits(a.getAngularVelocity(), b.getAngularVelocity())) << "step " << step << " body " << i;
            }
        }
        EXPECT_GT(touching, 250);
        // The bodies rested on the meshes at the end: some must have stopped on them, not fallen through.
        int resting = 0;
        for (auto& b : kept->bodies)
            resting += b->getWorldTransform().getOrigin().y() > -1 && b->getLinearVelocity().length() < 0.5f;
        // Asks for at least 19 of the 36 bodies.
        EXPECT_GT(resting, 18);
    }
}
