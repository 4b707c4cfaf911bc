// Our solver's loop and rows give the very impulses Bullet's scalar row solvers give, so a world of jointed
// limbs tumbling onto a floor and onto each other steps exactly as with Bullet's own solver.
#include "engine/physics/ImpulseSolver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/ConeTwistConstraint.h"
#include "engine/physics/ImpulseRow.h"

using namespace ts;

namespace {

// Bullet's own scalar row solvers, the split impulse one included (it has no public getter).
struct StockRows : btSequentialImpulseConstraintSolver {
    btSingleConstraintRowSolver Generic() { return getScalarConstraintRowSolverGeneric(); }
    btSingleConstraintRowSolver LowerLimit() { return getScalarConstraintRowSolverLowerLimit(); }
    btSingleConstraintRowSolver Split() { return m_resolveSplitPenetrationImpulse; }
};

// Compared as bits, 0 and -0 differ and a NaN equals itself, neither of which holds for floats.
// The fourth float of the vector is padding and stays out.
std::vector<uint32_t> Bits(const btVector3& v) {
    std::vector<uint32_t> out(3);
    std::memcpy(out.data(), v.m_floats, sizeof(float) * 3);
    return out;
}

uint32_t Bits(btScalar f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Everything a row changes, as bits.
std::vector<uint32_t> Outcome(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& c,
                              btScalar residual) {
    // The casts take the plain float out of Bullet's applied impulses, which are SIMD wrappers in
    // some builds.
    std::vector<uint32_t> out{Bits(btScalar(c.m_appliedImpulse)), Bits(btScalar(c.m_appliedPushImpulse)),
                              Bits(residual)};
    for (const btSolverBody* body : {&a, &b}) {
        for (const btVector3* v : {&body->m_deltaLinearVelocity, &body->m_deltaAngularVelocity,
                                   &body->m_pushVelocity, &body->m_turnVelocity}) {
            auto bits = Bits(*v);
            out.insert(out.end(), bits.begin(), bits.end());
        }
    }
    return out;
}

// The settings that choose a path through the row solvers; RowRig draws the rest at random.
struct RowCase {
    const char* name;
    float applied;                  // impulse so far, against the row's limits
    float lower, upper;
    float cfm;
    float penetration;              // split impulse target; 0: none
    bool staticB;                   // the second body is the world
    btVector3 linearFactor, angularFactor;
};

// One row between two bodies. It holds plain values, so a copy gives a second solver exactly the
// same start. The generator comes by reference, so each rig built draws on from where the last one
// stopped.
struct RowRig {
    btSolverBody a{}, b{};
    btSolverConstraint c{};
    btRigidBody* original = reinterpret_cast<btRigidBody*>(uintptr_t{16});  // only tested for null

    RowRig(const RowCase& rc, std::mt19937& random) {
        std::uniform_real_distribution<float> u(-3, 3);
        auto vec = [&] { return btVector3(u(random), u(random), u(random)); };
        for (btSolverBody* body : {&a, &b}) {
            body->m_worldTransform.setIdentity();
            body->m_linearVelocity = body->m_angularVelocity = btVector3(0, 0, 0);
            body->m_externalForceImpulse = body->m_externalTorqueImpulse = btVector3(0, 0, 0);
            body->m_deltaLinearVelocity = vec();
            body->m_deltaAngularVelocity = vec();
            body->m_pushVelocity = vec();
            body->m_turnVelocity = vec();
            // Between 0.2 and 3.2, so a moving body never gets an inverse mass of zero.
            body->m_invMass = btVector3(1, 1, 1) * (0.2f + std::abs(u(random)));
            body->m_linearFactor = rc.linearFactor;
            body->m_angularFactor = rc.angularFactor;
            body->m_originalBody = original;
        }
        if (rc.staticB) {
            // A solver body without a rigid body behind it is Bullet's fixed one: impulses applied
            // to it change nothing.
            b.m_originalBody = nullptr;
            b.m_invMass.setZero();
        }
        c.m_contactNormal1 = vec().normalized();
        // The two bodies are pushed apart along one line, as at a contact.
        c.m_contactNormal2 = -c.m_contactNormal1;
        c.m_relpos1CrossNormal = vec();
        c.m_relpos2CrossNormal = vec();
        c.m_angularComponentA = vec();
        c.m_angularComponentB = vec();
        // Drawn on its own, not worked out from the masses: the row need not make physical sense,
        // it only has to go through the same arithmetic in both solvers.
        c.m_jacDiagABInv = 0.05f + std::abs(u(random));
        c.m_rhs = u(random);
        // A penetration of 0 leaves no target, so the split solver has nothing to do; 1 gives a
        // target between -3 and 3. The number is drawn in either case, which keeps the random
        // sequence in step across the cases.
        c.m_rhsPenetration = rc.penetration * u(random);
        c.m_cfm = rc.cfm;
        // Both sums start from the same value, so the split row too begins with an impulse it can
        // take back.
        c.m_appliedImpulse = rc.applied;
        c.m_appliedPushImpulse = rc.applied;
        c.m_lowerLimit = rc.lower;
        c.m_upperLimit = rc.upper;
    }
};

const btVector3 kOnes(1, 1, 1);

// Each case aims at a branch. In "clamped both ways" the impulse stands at 0.5 within -0.3 to 0.8,
// so a generic row can add at most 0.3 and take away at most 0.8 before it is cut off at a limit.
const RowCase kRowCases[] = {
    {"free", 0, -SIMD_INFINITY, SIMD_INFINITY, 0, 0, false, kOnes, kOnes},
    {"clamped both ways", 0.5f, -0.3f, 0.8f, 0, 0, false, kOnes, kOnes},
    {"pushing contact", 0.2f, 0, SIMD_INFINITY, 0, 0, false, kOnes, kOnes},
    {"against the world", 0.1f, -1, 1, 0, 0, true, kOnes, kOnes},
    {"soft row", 0.7f, -2, 2, 0.3f, 0, false, kOnes, kOnes},
    {"in penetration", 0.1f, 0, SIMD_INFINITY, 0, 1, false, kOnes, kOnes},
    {"penetrating the world", 0.1f, 0, SIMD_INFINITY, 0.01f, 1, true, kOnes, kOnes},
    {"locked axes", 0.2f, -1, 1, 0, 1, false, btVector3(1, 0, 1), btVector3(0.5f, 1, 0)},
};

// A world of limbs: chains of a box, a capsule and a sphere, joined by hinges and our cone twists, dropped
// from a height onto a floor so that they land in one another and sink in (split impulses).
struct Limbs {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    // Declared before the world, which keeps a bare pointer to it, and so destroyed after it.
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape box{btVector3(0.15f, 0.1f, 0.12f)};
    btCapsuleShape capsule{0.06f, 0.3f};
    btSphereShape sphere{0.11f};
    btStaticPlaneShape floor{btVector3(0, 1, 0), 0};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    Limbs(bool ours, int solverMode, bool splitImpulse) {
        if (ours) solver = std::make_unique<ImpulseSolver>();
        else solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, solver.get(), &config);
        world->getSolverInfo().m_numIterations = 8;
        world->getSolverInfo().m_solverMode = solverMode;
        world->getSolverInfo().m_splitImpulse = splitImpulse;
        // Mass 0 makes the floor static. It is the first body, so it is part of the compared state
        // too.
        bodies.push_back(std::make_unique<btRigidBody>(0, nullptr, &floor));
        bodies.back()->setFriction(0.8f);
        world->addRigidBody(bodies.back().get());
        btCollisionShape* shapes[] = {&box, &capsule, &sphere};
        for (int chain = 0; chain < 9; ++chain) {
            btRigidBody* previous = nullptr;
            for (int link = 0; link < 4; ++link) {
                // Each chain starts with another shape: chain 1 runs capsule, sphere, box,
                // capsule.
                btCollisionShape* shape = shapes[(chain + link) % 3];
                btVector3 inertia;
                shape->calculateLocalInertia(1 + 0.3f * link, inertia);
                // The chains stand on a grid of three by three, 0.3 apart, each 0.25 higher and
                // tilted further than the one before. Chain 5, link 2 starts at x 0.6, y 0.5 + 0.7
                // + 1.25 = 2.45, z 0.3.
                btTransform at(btQuaternion(btVector3(1, 0.3f * chain, 1).normalized(), 0.2f * chain + 0.1f * link),
                               btVector3(0.3f * (chain % 3), 0.5f + 0.35f * link + 0.25f * chain, 0.3f * (chain / 3)));
                auto body = std::make_unique<btRigidBody>(1 + 0.3f * link, nullptr, shape, inertia);
                body->setWorldTransform(at);
                // At 12 a second a limb covers 0.2 in one step of 1/60, more than a sphere's
                // radius of 0.11, so limbs are well inside each other or the floor before a
                // contact can stop them.
                body->setLinearVelocity(btVector3(0, -12, 0));
                body->setFriction(0.7f);
                // Gives the solver rolling friction to handle besides the sliding kind.
                if (shape == &sphere) body->setRollingFriction(0.05f);
                world->addRigidBody(body.get());
                if (previous) {
                    // The first link has no previous body, so only there can a pin be made: chains
                    // 0, 4 and 8 hang, the others fall freely.
                    Join(*previous, *body, chain, link);
                } else if (chain % 4 == 0) {
                    // Hung from the world: a joint to the solver's fixed body.
                    auto pin = std::make_unique<btPoint2PointConstraint>(*body, btVector3(0, 0.2f, 0));
                    world->addConstraint(pin.get());
                    joints.push_back(std::move(pin));
                }
                // The body lives on the heap, so this pointer still holds after the unique_ptr
                // moves into the list.
                previous = body.get();
                bodies.push_back(std::move(body));
            }
        }
    }
    ~Limbs() {
        // Joints go before the bodies they refer to, and both leave while the world still exists;
        // the members are destroyed only after this body has run.
        for (auto& j : joints) world->removeConstraint(j.get());
        for (auto& b : bodies) world->removeRigidBody(b.get());
    }

    void Join(btRigidBody& a, btRigidBody& b, int chain, int link) {
        // The anchors reach 0.18 + 0.18 = 0.36 along the limbs while the centres lie 0.35 apart,
        // so a joint starts slightly open, and wider where the chain is tilted. The solver has an
        // error to correct from the first step.
        btTransform frameA(btQuaternion::getIdentity(), btVector3(0, 0.18f, 0));
        btTransform frameB(btQuaternion::getIdentity(), btVector3(0, -0.18f, 0));
        std::unique_ptr<btTypedConstraint> joint;
        // Hinges and cone twists alternate along a chain: chain 0 has a hinge, a cone twist and a
        // hinge.
        if ((chain + link) % 2) {
            auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
            hinge->setLimit(-0.4f, 1.2f);
            joint = std::move(hinge);
        } else {
            auto cone = std::make_unique<ConeTwistConstraint>(a, b, frameA, frameB);
            cone->setLimit(0.5f, 0.3f, 0.2f);
            joint = std::move(cone);
        }
        // Some joints take more passes than the contacts, some fewer; one is switched off, one breaks.
        if (chain == 2) joint->setOverrideNumSolverIterations(12);
        // The world makes 8 passes, so 12 runs on after the contacts are done and 4 stops halfway.
        if (chain == 5) joint->setOverrideNumSolverIterations(4);
        if (chain == 7 && link == 2) joint->setEnabled(false);
        // Bullet switches a joint off once its impulse reaches the threshold, so a break shows in
        // isEnabled().
        if (chain == 8 && link == 1) joint->setBreakingImpulseThreshold(2);
        // The flag turns off collisions between the two joined bodies, which overlap near the
        // joint.
        world->addConstraint(joint.get(), true);
        joints.push_back(std::move(joint));
    }

    // Velocities are included as well as poses, and the joints' switches, so that a joint breaking
    // in one world only is caught in that very step.
    std::vector<uint32_t> State() const {
        std::vector<uint32_t> out;
        for (const auto& b : bodies) {
            const btTransform& t = b->getWorldTransform();
            for (const btVector3* v : {&t.getOrigin(), &t.getBasis()[0], &t.getBasis()[1], &t.getBasis()[2],
                                       &b->getLinearVelocity(), &b->getAngularVelocity()}) {
                auto bits = Bits(*v);
                out.insert(out.end(), bits.begin(), bits.end());
            }
        }
        for (const auto& j : joints) out.push_back(j->isEnabled());
        return out;
    }
};

}  // namespace

TEST(ImpulseSolverTest, RowsGiveBulletsScalarResultsBitForBit) {
    StockRows stock;
    // The fixed seed lets a failing sample be met again on the next run.
    std::mt19937 random(7);
    for (const RowCase& rc : kRowCases) {
        for (int sample = 0; sample < 200; ++sample) {
            RowRig bullet(rc, random);
            // Copied before any solver has run, since the rows write to their bodies and to the
            // applied impulses.
            RowRig ours = bullet;
            struct Pair {
                btSingleConstraintRowSolver bullet;
                btScalar (*ours)(btSolverBody&, btSolverBody&, const btSolverConstraint&);
            } kinds[] = {{stock.Generic(), &ImpulseRow::Generic},
                         {stock.LowerLimit(), &ImpulseRow::LowerLimit},
                         {stock.Split(), &ImpulseRow::SplitPenetration}};
            // The three solvers work on the same pair of rigs in turn, without a reset: the second
            // and third start from what the ones before left behind, which the assertion has
            // already shown to be equal.
            for (const Pair& kind : kinds) {
                btScalar r1 = kind.bullet(bullet.a, bullet.b, bullet.c);
                btScalar r2 = kind.ours(ours.a, ours.b, ours.c);
                ASSERT_EQ(Outcome(bullet.a, bullet.b, bullet.c, r1), Outcome(ours.a, ours.b, ours.c, r2))
                    << rc.name << ", sample " << sample;
            }
        }
    }
}

TEST(ImpulseSolverTest, AWorldStepsExactlyAsWithBulletsSolver) {
    struct Mode {
        const char* name;
        int solverMode;
        bool splitImpulse;
    } modes[] = {
        {"default", SOLVER_USE_WARMSTARTING | SOLVER_SIMD, true},
        {"two friction directions", SOLVER_USE_WARMSTARTING | SOLVER_USE_2_FRICTION_DIRECTIONS, true},
        {"no split impulse", SOLVER_USE_WARMSTARTING, false},
        {"interleaved friction", SOLVER_USE_WARMSTARTING | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS, true},
    };
    for (const Mode& mode : modes) {
        // Each world has its own dispatcher, broadphase and solver, so neither can disturb the
        // other's contacts or their order.
        Limbs stock(false, mode.solverMode, mode.splitImpulse), ours(true, mode.solverMode, mode.splitImpulse);
        int splits = 0;  // contact rows pushed out of penetration by our solver
        for (int step = 0; step < 300; ++step) {
            // Bullet's counter is global and both worlds add to it, so each share is a difference.
            // From 100, a stock step to 103 and ours to 106 give 3 and 106 - 100 - 3 = 3.
            int before = gNumSplitImpulseRecoveries;
            // With 0 substeps Bullet takes one step of exactly the given time and interpolates
            // nothing.
            stock.world->stepSimulation(1.f / 60, 0, 1.f / 60);
            int stockSplits = gNumSplitImpulseRecoveries - before;
            ours.world->stepSimulation(1.f / 60, 0, 1.f / 60);
            int ourSplits = gNumSplitImpulseRecoveries - before - stockSplits;
            ASSERT_EQ(stockSplits, ourSplits) << mode.name << ", step " << step;
            // Checked after every step, so a failure names the first step that differs and not the
            // wreckage that follows from it.
            ASSERT_EQ(stock.State(), ours.State()) << mode.name << ", step " << step;
            splits += ourSplits;
        }
        // The limbs really sank into the floor and into one another, the weak joint broke, and none went
        // through the floor.
        EXPECT_EQ(splits > 0, mode.splitImpulse) << mode.name;
        // The two expected are the joint of chain 7 switched off from the start and the weak one
        // of chain 8. Counting in our world is enough, as the stock one has just been found equal.
        int off = 0;
        for (const auto& joint : ours.joints) off += !joint->isEnabled();
        EXPECT_EQ(off, 2) << mode.name;
        for (const auto& body : ours.bodies)
            EXPECT_GT(body->getWorldTransform().getOrigin().y(), -0.05f) << mode.name;
    }
}
