// The island solver hands the constraint solver the same islands, joints and batches as Bullet's own
// world: a world stepping with it moves every body exactly as a stock world does.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/IslandSolver.h"
#include "engine/physics/SettlingWorld.h"

using namespace ts;

namespace {

struct IslandSolverWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void solveConstraints(btContactSolverInfo& info) override {
        islands.Solve(*this, *m_islandManager, *m_constraintSolver, info, m_constraints, getDebugDrawer());
    }
    IslandSolver islands;
};

// Chains of boxes hinged together, falling onto a floor and onto each other: many islands of a few
// joints, some merged by contacts, some asleep, some static-anchored; later a kinematic paddle sweeps
// through the pile and wakes what it meets.
struct Rig {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape box{btVector3(0.2f, 0.2f, 0.2f)};
    btStaticPlaneShape floor{btVector3(0, 1, 0), 0};
    btBoxShape paddleShape{btVector3(0.1f, 0.4f, 1.5f)};
    btRigidBody* paddle = nullptr;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    enum Kind { kStock, kIslandSolver, kSettling };

    // `awake`: no body ever sleeps.
    Rig(Kind kind, int batch, bool awake = false) {
        if (kind == kIslandSolver) world = std::make_unique<IslandSolverWorld>(&dispatcher, &broadphase, &solver, &config);
        else if (kind == kSettling) world = std::make_unique<SettlingWorld>(&dispatcher, &broadphase, &solver, &config);
        else world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->getSolverInfo().m_minimumSolverBatchSize = batch;
        bodies.push_back(std::make_unique<btRigidBody>(0, nullptr, &floor));
        world->addRigidBody(bodies.back().get());
        bodies.push_back(std::make_unique<btRigidBody>(0, nullptr, &paddleShape));
        paddle = bodies.back().get();
        paddle->setCollisionFlags(paddle->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        paddle->forceActivationState(DISABLE_DEACTIVATION);
        paddle->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-2, 0.4f, 0.3f)));
        world->addRigidBody(paddle);
        for (int chain = 0; chain < 12; ++chain) {
            btRigidBody* previous = nullptr;
            for (int link = 0; link < 5; ++link) {
                btVector3 inertia;
                box.calculateLocalInertia(1, inertia);
                btTransform at(btQuaternion(btVector3(1, 0, 1).normalized(), 0.1f * chain),
                               btVector3(0.35f * (chain % 4), 1 + 0.5f * link + 0.3f * chain, 0.3f * (chain / 4)));
                auto body = std::make_unique<btRigidBody>(1, nullptr, &box, inertia);
                body->setWorldTransform(at);
                if (awake) body->forceActivationState(DISABLE_DEACTIVATION);
                world->addRigidBody(body.get());
                if (previous) {
                    auto hinge = std::make_unique<btHingeConstraint>(*previous, *body, btVector3(0, 0.25f, 0),
                                                                     btVector3(0, -0.25f, 0), btVector3(1, 0, 0),
                                                                     btVector3(1, 0, 0));
                    world->addConstraint(hinge.get(), true);
                    joints.push_back(std::move(hinge));
                } else if (chain % 3 == 0) {
                    // Hung from the world: a joint whose first body is static.
                    auto pin = std::make_unique<btPoint2PointConstraint>(*body, btVector3(0, 0.25f, 0));
                    world->addConstraint(pin.get());
                    joints.push_back(std::move(pin));
                }
                previous = body.get();
                bodies.push_back(std::move(body));
            }
        }
    }
    void Step(int step) {
        // The last joint but one taken out and put back: the list holds the same joints of the same
        // islands, the last two swapped.
        if (step == 100) {
            btTypedConstraint* joint = joints[joints.size() - 2].get();
            world->removeConstraint(joint);
            world->addConstraint(joint, true);
        }
        // The paddle waits for the pile to settle, then crosses it.
        if (step > 150) {
            btTransform at = paddle->getWorldTransform();
            at.getOrigin() += btVector3(0.03f, 0, 0);
            paddle->setWorldTransform(at);
        }
        world->stepSimulation(1.f / 60, 0, 1.f / 60);
    }
    ~Rig() {
        for (auto& j : joints) world->removeConstraint(j.get());
        for (auto& b : bodies) world->removeRigidBody(b.get());
    }
    std::vector<btScalar> Poses() const {
        std::vector<btScalar> out;
        for (const auto& b : bodies) {
            const btTransform& t = b->getWorldTransform();
            for (int i = 0; i < 3; ++i) out.push_back(t.getOrigin()[i]);
            btQuaternion q = t.getRotation();
            for (int i = 0; i < 4; ++i) out.push_back(q[i]);
            for (int i = 0; i < 3; ++i) out.push_back(b->getLinearVelocity()[i]);
            out.push_back(static_cast<btScalar>(b->getActivationState()));
        }
        return out;
    }
};

}  // namespace

TEST(IslandSolverTest, StepsExactlyAsBulletsOwnWorldAtEveryBatchSize) {
    for (int batch : {1, 16, 128}) {
        Rig stock(Rig::kStock, batch), ours(Rig::kIslandSolver, batch);
        for (int step = 0; step < 300; ++step) {
            stock.Step(step);
            ours.Step(step);
            // Bit for bit: the replay of a drop depends on it.
            ASSERT_EQ(stock.Poses(), ours.Poses()) << "batch " << batch << ", step " << step;
        }
    }
}

// The settling world builds its own islands, apart only where a sleeping body touches an awake one: with
// every body awake they are Bullet's, and the world steps exactly as a stock one.
TEST(IslandSolverTest, TheSettlingWorldsIslandsAreBulletsWhileNothingSleeps) {
    Rig stock(Rig::kStock, 1, true), ours(Rig::kSettling, 1, true);
    for (int step = 0; step < 240; ++step) {
        stock.Step(step);
        ours.Step(step);
    }
    EXPECT_EQ(stock.Poses(), ours.Poses());
}
