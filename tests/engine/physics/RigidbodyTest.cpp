/*
 * Checks that scene transforms and rigid bodies keep each other in step: the simulation writes a
 * dynamic body's pose to its transform, while a move made by code goes the other way. The tests
 * build small scenes with the fixture's helpers, and time passes only in Run, which steps whole
 * fixed frames. Whatever is set between two runs therefore takes effect in the next one.
 */
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsFixture.h"

using namespace ts;
using namespace ts::test;

TEST_F(PhysicsTest, BoxFallsOntoStaticBoxAndComesToRest) {
    Ground(0);
    GameObject& box = Box({0.3f, 3, -0.2f});
    Run(4.f);
    Vec3 p = box.transform().position();
    // The ground's top is at y = 0 and the box is 1 high, so its centre rests at 0.5. The sideways
    // tolerance is tighter, as a box dropped flat has no reason to drift.
    EXPECT_NEAR(p.y, 0.5f, 0.03f);
    EXPECT_NEAR(p.x, 0.3f, 0.01f);
    EXPECT_NEAR(p.z, -0.2f, 0.01f);
    EXPECT_LT(box.Get<Rigidbody>()->velocity().Length(), 0.05f);
    EXPECT_TRUE(box.Get<Rigidbody>()->IsSleeping());
}

TEST_F(PhysicsTest, KinematicBodyHoldsThenFallsAndTakesAnImpulseOnceDynamic) {
    Ground(0);
    GameObject& box = Box({0, 5, 0}, Vec3::One(), 2.f);
    auto& rb = *box.Get<Rigidbody>();
    rb.SetKinematic(true);
    Run(1.f);
    EXPECT_EQ(box.transform().position(), (Vec3{0, 5, 0}));

    // Code moves a kinematic body through its transform; it follows.
    box.transform().SetPosition({1, 5, 0});
    Run(0.1f);
    EXPECT_NEAR(rb.position().x, 1.f, 1e-5f);

    rb.SetKinematic(false);
    rb.AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().x, 2.f, 1e-5f);  // 4 / 2 kg, at once
    Run(0.5f);
    EXPECT_LT(box.transform().position().y, 4.f);
    // From x = 1 at about 2 m/s, half a second leads to about x = 2; the bound of 1.5 leaves room
    // for losses.
    EXPECT_GT(box.transform().position().x, 1.5f);
    Run(4.f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, TeleportMovesABodyAndDisablingRemovesItFromTheSimulation) {
    Ground(0);
    GameObject& box = Box({0, 0.5f, 0});
    Run(0.5f);
    box.transform().SetPosition({5, 3, 0});  // moved by code, not through the body
    // A run this short gives gravity little time, so the pose is still close to the one set: the
    // check on y allows a fall of 0.1 from 3.
    Run(0.02f);
    EXPECT_NEAR(box.transform().position().x, 5.f, 1e-4f);
    EXPECT_GT(box.transform().position().y, 2.9f);

    box.SetActive(false);
    Run(1.f);
    EXPECT_GT(box.transform().position().y, 2.9f);  // frozen while inactive
    box.SetActive(true);
    Run(3.f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, EveryMoveByCodeReachesTheBodyUnreadOrThroughWhatHoldsIt) {
    Ground(0);
    GameObject& holder = scene.Create("Holder");
    GameObject& box = Box({0, 0.5f, 0});
    box.transform().SetParent(&holder.transform());
    Run(0.5f);
    auto& rb = *box.Get<Rigidbody>();
    // Two moves with no read between them: the second finds the pose already stale.
    box.transform().SetPosition({2, 3, 0});
    box.transform().SetPosition({4, 3, 0});
    Run(0.02f);
    EXPECT_NEAR(rb.position().x, 4.f, 1e-3f);
    // Moving what holds it moves it too, and a pose left alone stays where the body took it.
    holder.transform().SetPosition({0, 0, 6});
    Run(0.02f);
    EXPECT_NEAR(rb.position().z, 6.f, 1e-3f);
    // An offset applied again on later frames would carry z past 6, which a single short run might
    // not show.
    Run(0.5f);
    EXPECT_NEAR(rb.position().z, 6.f, 1e-3f);
    EXPECT_LT(Distance(box.transform().position(), rb.position()), 1e-4f);
}

TEST_F(PhysicsTest, CollidersOnChildrenFormOneBodyWithTheirCentreOfMass) {
    Ground(0);
    GameObject& body = scene.Create("Dumbbell");
    body.transform().SetPosition({0, 2, 0});
    body.Add<Rigidbody>(1.f);
    GameObject& left = scene.Create("Left", &body);
    left.transform().SetLocalPosition({-1, 0, 0});
    left.Add<SphereCollider>(0.25f);
    GameObject& right = scene.Create("Right", &body);
    right.transform().SetLocalPosition({1, 0, 0});
    right.Add<SphereCollider>(0.25f);
    // The log sits on the left child, not on the object with the Rigidbody, so this also checks
    // that a child hears of contacts made by its own collider.
    auto& log = left.Add<EventLog>();
    Run(3.f);
    auto& rb = *body.Get<Rigidbody>();
    EXPECT_EQ(rb.colliders().size(), 2u);
    // Two equal spheres at x = -1 and x = 1 balance at 0.
    EXPECT_NEAR(rb.centerOfMass().x, 0.f, 1e-5f);
    EXPECT_NEAR(body.transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(left.transform().position().y, 0.25f, 0.03f);
    ASSERT_FALSE(log.enters.empty());
    EXPECT_EQ(log.enters[0].contacts[0].thisCollider, left.Get<Collider>());
}

TEST_F(PhysicsTest, NestedBodiesEachKeepTheirOwnPose) {
    Ground(0);
    // A dynamic body under another dynamic body: the parent's write must not drag the child along.
    GameObject& parent = Box({0, 1, 0}, Vec3::One(), 1.f, "Parent");
    GameObject& child = scene.Create("Child", &parent);
    // With the parent unrotated at (0, 1, 0) this is (3, 5, 0) in the world. The parent has 0.5 to
    // fall and the child 4.5, so both can end at 0.5 only if each falls by itself.
    child.transform().SetLocalPosition({3, 4, 0});
    child.Add<Rigidbody>(1.f);
    child.Add<BoxCollider>(Vec3::One());
    Run(4.f);
    EXPECT_NEAR(parent.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(child.transform().position().x, 3.f, 0.05f);
    EXPECT_NEAR(child.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(Distance(child.transform().position(), child.Get<Rigidbody>()->position()), 1e-4f);
}

TEST_F(PhysicsTest, FixedJointHoldsTwoBodiesTogether) {
    Ground(0);
    GameObject& a = Box({0, 3, 0}, Vec3::One(), 1.f, "A");
    GameObject& b = Box({1.5f, 3, 0}, Vec3::One(), 1.f, "B");
    auto& j = a.Add<FixedJoint>();
    j.SetConnectedBody(b.Get<Rigidbody>());
    // 0.75 is half the distance between the centres. Unit boxes 1.5 apart leave a gap of 0.5, so
    // they do not lean on each other.
    j.SetAnchor({0.75f, 0, 0});
    Run(3.f);
    EXPECT_TRUE(j.isConnected());
    EXPECT_NEAR(Distance(a.transform().position(), b.transform().position()), 1.5f, 0.02f);
    EXPECT_NEAR(a.transform().position().y, 0.5f, 0.05f);
}
