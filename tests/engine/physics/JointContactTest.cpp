// Two bodies joined by a joint touch each other only when the joint lets them: side by side on the ground,
// joined while apart or while already touching, and free again once the joint goes.
#include <btBulletDynamicsCommon.h>

#include <cctype>
#include <string>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsFixture.h"

using namespace ts;
using namespace ts::test;

namespace {

// The first three flags choose what happens to the joint, and paired is the state expected after
// all of it.
struct JointCase {
    const char* name;
    bool enableCollision;
    bool joinWhileTouching;  // the joint comes after the pair already touches
    bool thenRemove;         // and goes again while both rest
    bool paired;             // broadphase pair of the two at the end
};

class JointContactTest : public PhysicsTest, public ::testing::WithParamInterface<JointCase> {
protected:
    // The cache holds a pair only while the bounds overlap and the filter accepts it, so for two
    // boxes side by side a missing pair means the filter refused it.
    bool Paired(Rigidbody& a, Rigidbody& b) {
        btBroadphaseProxy* pa = a.bullet()->getBroadphaseHandle();
        btBroadphaseProxy* pb = b.bullet()->getBroadphaseHandle();
        return world().bullet().getBroadphase()->getOverlappingPairCache()->findPair(pa, pb) != nullptr;
    }
};

}  // namespace

TEST_P(JointContactTest, JoinedBodiesArePairedOnlyWhenTheJointLetsThemTouch) {
    const JointCase c = GetParam();
    Ground(0);
    // The boxes are 1 wide with centres 1 apart, so their faces meet at x 0.5 without pushing each
    // other.
    GameObject& left = Box({0, 0.5f, 0}, Vec3::One(), 1.f, "Left");
    GameObject& right = Box({1.f, 0.5f, 0}, Vec3::One(), 1.f, "Right");
    auto& log = left.Add<EventLog>();
    auto& a = *left.Get<Rigidbody>();
    auto& b = *right.Get<Rigidbody>();
    auto join = [&] {
        auto& j = left.Add<FixedJoint>();
        // Set before the body is connected, so the joint never links the two with the wrong
        // collision setting.
        j.SetEnableCollision(c.enableCollision);
        j.SetConnectedBody(&b);
        // In the middle of the shared face, half a width from the left box's centre.
        j.SetAnchor({0.5f, 0, 0});
        return &j;
    };
    FixedJoint* joint = c.joinWhileTouching ? nullptr : join();
    Run(1.f);
    if (c.joinWhileTouching) {
        ASSERT_TRUE(Paired(a, b));  // the faces touch
        // The first touch came before the joint; only contacts begun after it count below.
        log.enters.clear();
        joint = join();
        Run(1.f);
    }
    ASSERT_TRUE(joint->isConnected());
    EXPECT_EQ(Paired(a, b), c.enableCollision) << c.name;
    bool touchedRight = false;
    for (const Collision& e : log.enters) touchedRight |= e.collider == right.Get<Collider>();
    // Only "touching allowed" expects an enter event: the other cases join the boxes with
    // collision off.
    EXPECT_EQ(touchedRight, c.enableCollision && !c.joinWhileTouching) << c.name;
    if (c.thenRemove) {
        // The destroy is deferred, so it takes some frames for the joint to go and the pair to
        // come back.
        scene.Destroy(*joint);
        Run(0.1f);
    }
    EXPECT_EQ(Paired(a, b), c.paired) << c.name;
    // Neither the joint nor the returning contact may shove the box aside.
    EXPECT_NEAR(right.transform().position().x, 1.f, 0.05f) << c.name;
}

// The fields are enableCollision, joinWhileTouching, thenRemove and paired.
INSTANTIATE_TEST_SUITE_P(Cases, JointContactTest,
                         ::testing::Values(JointCase{"apart from the start", false, false, false, false},
                                           JointCase{"touching allowed", true, false, false, true},
                                           JointCase{"joined while touching", false, true, false, false},
                                           JointCase{"joint removed", false, false, true, true},
                                           JointCase{"removed after joining while touching", false, true, true, true}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores: "joint
                             // removed" becomes "joint_removed". The cast is needed because
                             // isalnum is undefined for negative values.
                             std::string n = info.param.name;
                             for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

// Two things keep the boxes apart here, the shared group and the joint. Taking the group away must
// not let the pair back in while the joint still stands.
TEST_F(PhysicsTest, JoinedBodiesStayApartWhenTheyLeaveTheirSharedIgnoreGroup) {
    Ground(0);
    GameObject& left = Box({0, 0.5f, 0}, Vec3::One(), 1.f, "Left");
    GameObject& right = Box({1.f, 0.5f, 0}, Vec3::One(), 1.f, "Right");
    auto& a = *left.Get<Rigidbody>();
    auto& b = *right.Get<Rigidbody>();
    a.SetIgnoreGroup(4);
    b.SetIgnoreGroup(4);
    auto& j = left.Add<FixedJoint>();
    j.SetConnectedBody(&b);
    j.SetAnchor({0.5f, 0, 0});
    // Time for the group and the joint both to take hold before one of them goes.
    Run(0.5f);
    b.SetIgnoreGroup(5);  // the joint alone keeps them apart now
    Run(0.5f);
    auto* cache = world().bullet().getBroadphase()->getOverlappingPairCache();
    EXPECT_EQ(cache->findPair(a.bullet()->getBroadphaseHandle(), b.bullet()->getBroadphaseHandle()), nullptr);
}
