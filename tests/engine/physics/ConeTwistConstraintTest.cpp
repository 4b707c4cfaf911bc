// Our cone-twist constraint hands the solver the very rows Bullet's own does, so a chain of limbs swinging
// into its cone and twist limits moves exactly as with the stock constraint.
#include "engine/physics/ConeTwistConstraint.h"
#include "engine/physics/ConeTwistJoint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using namespace ts;

namespace {

constexpr float kDeg = SIMD_PI / 180;
constexpr int kMaxRows = 6;
constexpr int kRowSkip = 8;

struct Limits {
    float swing1, swing2, twist;  // degrees
};

// A row set as the solver gets it from getInfo1 and getInfo2.
struct Rows {
    int count = 0, nub = 0;
    std::vector<btScalar> values = std::vector<btScalar>(8 * kMaxRows * kRowSkip, 0);

    static Rows Of(btTypedConstraint& c, bool count = true) {
        Rows r;
        if (count) {
            btTypedConstraint::btConstraintInfo1 info1;
            c.getInfo1(&info1);
            r.count = info1.m_numConstraintRows;
            r.nub = info1.nub;
        }
        btTypedConstraint::btConstraintInfo2 info2{};
        btScalar* v = r.values.data();
        const int block = kMaxRows * kRowSkip;
        info2.fps = 60;
        info2.erp = 0.2f;
        info2.rowskip = kRowSkip;
        info2.m_J1linearAxis = v;
        info2.m_J1angularAxis = v + block;
        info2.m_J2linearAxis = v + 2 * block;
        info2.m_J2angularAxis = v + 3 * block;
        info2.m_constraintError = v + 4 * block;
        info2.cfm = v + 5 * block;
        info2.m_lowerLimit = v + 6 * block;
        info2.m_upperLimit = v + 7 * block;
        info2.m_numIterations = 8;
        c.getInfo2(&info2);
        return r;
    }
    // Bit for bit, so that the sign of a zero counts too.
    bool operator==(const Rows& o) const {
        return count == o.count && nub == o.nub &&
               std::memcmp(values.data(), o.values.data(), values.size() * sizeof(btScalar)) == 0;
    }
};

// A limb chain hung from a fixed post, set spinning so that every joint runs into its limits.
struct Chain {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btCapsuleShape capsule{0.06f, 0.3f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btConeTwistConstraint>> joints;

    Chain(bool ours, const Limits& limits, btScalar reach = 0) {
        bodies.push_back(std::make_unique<btRigidBody>(0, nullptr, &capsule));
        world.addRigidBody(bodies.back().get());
        btVector3 inertia;
        capsule.calculateLocalInertia(2, inertia);
        for (int link = 1; link <= 4; ++link) {
            auto body = std::make_unique<btRigidBody>(2, nullptr, &capsule, inertia);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.45f * link, 0)));
            body->setAngularVelocity(btVector3(9.f * link, -7.f, 5.f + 3.f * link));
            body->setLinearVelocity(btVector3(1.5f, 0, -link * 0.5f));
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            // Twist along the bone (the frame's x down the chain), anchored half-way between the links.
            btTransform frame(btQuaternion(btVector3(0, 0, 1), -SIMD_HALF_PI));
            frame.setOrigin(btVector3(0, -0.225f, 0));
            btTransform frameB(frame.getRotation(), btVector3(0, 0.225f, 0));
            btRigidBody& parent = *bodies.back();
            auto joint = ours ? std::make_unique<ConeTwistConstraint>(parent, *body, frame, frameB)
                              : std::make_unique<btConeTwistConstraint>(parent, *body, frame, frameB);
            joint->setLimit(limits.swing1 * kDeg, limits.swing2 * kDeg, limits.twist * kDeg);
            if (ours) static_cast<ConeTwistConstraint&>(*joint).SetLimitReach(reach);
            world.addConstraint(joint.get(), true);
            joints.push_back(std::move(joint));
            bodies.push_back(std::move(body));
        }
    }
    ~Chain() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    std::vector<btScalar> Motion() const {
        std::vector<btScalar> out;
        for (const auto& b : bodies) {
            const btTransform& t = b->getWorldTransform();
            for (int i = 0; i < 3; ++i) out.push_back(t.getOrigin()[i]);
            for (int r = 0; r < 3; ++r)
                for (int i = 0; i < 3; ++i) out.push_back(t.getBasis()[r][i]);
            for (int i = 0; i < 3; ++i) out.push_back(b->getLinearVelocity()[i]);
            for (int i = 0; i < 3; ++i) out.push_back(b->getAngularVelocity()[i]);
        }
        return out;
    }
};

}  // namespace

TEST(ConeTwistConstraintTest, GivesBulletsRowsAndMotionAtEveryKindOfLimit) {
    const Limits cases[] = {
        {45, 45, 45},  // round cone
        {70, 20, 10},  // elliptic cone, tight twist
        {30, 30, 0},   // twist locked: no bounds on its row
        {1, 1, 30},    // swing locked: two swing rows
        {1, 40, 20},   // swings about the frame's y only
        {40, 1, 20},   // swings about the frame's z only
    };
    for (const Limits& limits : cases) {
        SCOPED_TRACE(testing::Message() << limits.swing1 << "/" << limits.swing2 << "/" << limits.twist);
        Chain stock(false, limits), ours(true, limits);
        bool swung = false, twisted = false;
        for (int step = 0; step < 600; ++step) {
            for (size_t j = 0; j < stock.joints.size(); ++j) {
                Rows expected = Rows::Of(*stock.joints[j]), got = Rows::Of(*ours.joints[j]);
                ASSERT_TRUE(expected == got) << "joint " << j << " step " << step << ": " << expected.count
                                             << " rows against " << got.count;
                swung |= stock.joints[j]->getSolveSwingLimit() != 0;
                twisted |= stock.joints[j]->getSolveTwistLimit() != 0;
            }
            stock.world.stepSimulation(1.f / 60, 0, 1.f / 60);
            ours.world.stepSimulation(1.f / 60, 0, 1.f / 60);
            ASSERT_EQ(stock.Motion(), ours.Motion()) << "step " << step;
        }
        // The chain really reached its limits: both kinds of limit row were asked for.
        EXPECT_TRUE(swung);
        EXPECT_TRUE(twisted);
    }
}

TEST(ConeTwistConstraintTest, WorksTheAnglesOutAgainForABodyMovedBetweenCountAndRows) {
    const Limits limits{30, 30, 20};
    Chain stock(false, limits), ours(true, limits);
    auto pose = [](float angle) {
        return btTransform(btQuaternion(btVector3(1, 0.3f, 1).normalized(), angle), btVector3(0.2f, -0.9f, 0.1f));
    };
    stock.bodies[2]->setCenterOfMassTransform(pose(1.2f));
    ours.bodies[2]->setCenterOfMassTransform(pose(1.2f));
    Rows first = Rows::Of(*stock.joints[1]);
    ASSERT_GT(first.count, 3);  // past a limit
    btTypedConstraint::btConstraintInfo1 info1;
    ours.joints[1]->getInfo1(&info1);
    // Bent further before the rows are asked for: the same count, other values.
    stock.bodies[2]->setCenterOfMassTransform(pose(1.35f));
    ours.bodies[2]->setCenterOfMassTransform(pose(1.35f));
    Rows expected = Rows::Of(*stock.joints[1]);
    ASSERT_EQ(expected.count, first.count);
    Rows got = Rows::Of(*ours.joints[1], false);
    got.count = expected.count;
    got.nub = expected.nub;
    EXPECT_FALSE(first == expected);
    EXPECT_TRUE(expected == got);
}

namespace {

// How far (radians) a joint is past its round cone and its twist limit, from the bodies' poses.
std::pair<btScalar, btScalar> PastLimits(const btConeTwistConstraint& joint) {
    const btQuaternion qA = joint.getRigidBodyA().getCenterOfMassTransform().getRotation() * joint.getAFrame().getRotation();
    const btQuaternion qB = joint.getRigidBodyB().getCenterOfMassTransform().getRotation() * joint.getBFrame().getRotation();
    const btQuaternion qAB = qB.inverse() * qA;
    const btVector3 x(1, 0, 0), bone = quatRotate(qAB, x).normalized();
    const btScalar swing = btAcos(btClamped(bone.dot(x), btScalar(-1), btScalar(1)));
    const btQuaternion twist = shortestArcQuat(x, bone).inverse() * qAB;
    btScalar twistAngle = twist.getAngle();
    if (twistAngle > SIMD_PI) twistAngle = SIMD_2_PI - twistAngle;
    return {btMax(btScalar(0), swing - joint.getSwingSpan1()), btMax(btScalar(0), twistAngle - joint.getTwistSpan())};
}

}  // namespace

// A chain tumbling into its limits strains past them no more with the limit rows reaching ahead than
// without (Bullet's way, which the test above shows ours is without a reach).
TEST(ConeTwistConstraintTest, ReachingAheadOfItsLimitsHoldsThemAsWellAsBullets) {
    const Limits cases[] = {{45, 45, 45}, {30, 30, 20}, {40, 40, 50}, {80, 80, 45}, {60, 60, 20}};
    btScalar meanPast[2] = {0, 0};
    for (const Limits& limits : cases) {
        SCOPED_TRACE(testing::Message() << limits.swing1 << "/" << limits.twist);
        btScalar worst[2] = {0, 0};
        for (int ahead : {0, 1}) {
            Chain chain(true, limits, ahead ? ConeTwistJoint::kLimitReach : 0);
            for (int step = 0; step < 600; ++step) {
                chain.world.stepSimulation(1.f / 60, 0, 1.f / 60);
                for (const auto& j : chain.joints) {
                    auto [swing, twist] = PastLimits(*j);
                    worst[ahead] = btMax(worst[ahead], btMax(swing, twist));
                    meanPast[ahead] += (swing + twist) / 600;
                }
            }
        }
        EXPECT_GT(worst[0], 0.02f);  // the chain does strain at its limits
        EXPECT_LT(worst[1], worst[0] + 0.01f);
    }
    EXPECT_LT(meanPast[1], meanPast[0] * 1.1f);
}

// A limb on a post, pressed on its swing or twist limit by a steady push: with its limit rows gone
// whenever it stood just short of the limit, it got a free step under the push and bounced.
TEST(ConeTwistConstraintTest, ALimbPressedOnItsLimitStaysStill) {
    struct Press {
        const char* what;
        btVector3 torque;  // in the limb's frame: x along it
    } const cases[] = {
        {"twisted lightly", {1, 0, 0}},
        {"twisted hard", {6, 0, 0}},
        {"swung down", {0, 0, -10}},
        {"swung and twisted", {3, 0, -3}},
    };
    for (const Press& c : cases) {
        SCOPED_TRACE(c.what);
        btScalar peak[2] = {0, 0};
        for (int ahead : {0, 1}) {
            btDefaultCollisionConfiguration config;
            btCollisionDispatcher dispatcher(&config);
            btDbvtBroadphase broadphase;
            btSequentialImpulseConstraintSolver solver;
            btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
            world.setGravity(btVector3(0, 0, 0));  // only the push
            btCapsuleShapeX arm(0.06f, 0.48f);
            btRigidBody post(0, nullptr, &arm);
            btVector3 inertia;
            arm.calculateLocalInertia(3, inertia);
            btRigidBody limb(3, nullptr, &arm, inertia);
            limb.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.3f, 0, 0)));
            limb.setActivationState(DISABLE_DEACTIVATION);
            limb.setDamping(0.05f, 0.3f);  // as a crew member's
            world.addRigidBody(&post);
            world.addRigidBody(&limb);
            // Twist along the limb, the cone about its start.
            ConeTwistConstraint joint(post, limb, btTransform::getIdentity(),
                                      btTransform(btQuaternion::getIdentity(), btVector3(-0.3f, 0, 0)));
            joint.setLimit(30 * kDeg, 30 * kDeg, 20 * kDeg);
            joint.SetLimitReach(ahead ? ConeTwistJoint::kLimitReach : 0);
            world.addConstraint(&joint, true);
            for (int step = 0; step < 300; ++step) {
                limb.applyTorque(limb.getWorldTransform().getBasis() * c.torque);
                world.stepSimulation(1.f / 50, 0, 1.f / 50);
                if (step >= 150) peak[ahead] = btMax(peak[ahead], limb.getAngularVelocity().length());
            }
            world.removeConstraint(&joint);
            world.removeRigidBody(&limb);
            world.removeRigidBody(&post);
        }
        EXPECT_GT(peak[0], 0.5f);  // Bullet's way: it bounces
        EXPECT_LT(peak[1], 0.1f);  // well under any sleep threshold
    }
}
