#include <btBulletDynamicsCommon.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"

using namespace ts;
using namespace ts::test;

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOnBothSidesAndNeverPushes) {
    GameObject& zone = scene.Create("Zone");
    zone.transform().SetPosition({0, 5, 0});
    zone.Add<BoxCollider>(Vec3{4, 1, 4}).SetTrigger(true);
    auto& zoneLog = zone.Add<EventLog>();
    GameObject& ball = Ball({0, 8, 0}, 0.25f);
    auto& ballLog = ball.Add<EventLog>();

    Run(0.7f);  // falling into the zone
    EXPECT_EQ(zoneLog.triggerEnters, (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(ballLog.triggerEnters, (std::vector<std::string>{"Zone"}));
    EXPECT_TRUE(zoneLog.triggerExits.empty());
    Run(0.6f);  // and out below it
    EXPECT_EQ(zoneLog.triggerExits, (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(ballLog.triggerExits, (std::vector<std::string>{"Zone"}));
    EXPECT_EQ(zoneLog.triggerEnters.size(), 1u);
    EXPECT_TRUE(ballLog.enters.empty());
    EXPECT_LT(ball.transform().position().y, 4.f);
}

TEST_F(PhysicsTest, TriggerSwitchedOffOrDeactivatedInsideSendsNoExit) {
    GameObject& zone = scene.Create("Zone");
    zone.Add<BoxCollider>(Vec3{4, 4, 4}).SetTrigger(true);
    auto& zoneLog = zone.Add<EventLog>();
    GameObject& a = Ball({-1, 0, 0}, 0.25f, "A");
    GameObject& b = Ball({1, 0, 0}, 0.25f, "B");
    a.Get<Rigidbody>()->SetUseGravity(false);
    b.Get<Rigidbody>()->SetUseGravity(false);
    Run(0.1f);
    EXPECT_EQ(zoneLog.triggerEnters.size(), 2u);
    a.SetActive(false);
    scene.Destroy(b);
    Run(0.1f);
    EXPECT_TRUE(zoneLog.triggerExits.empty());
    a.SetActive(true);  // back inside: a new overlap
    Run(0.1f);
    EXPECT_EQ(zoneLog.triggerEnters, (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(PhysicsTest, KinematicBodyEnteringAStaticTriggerIsReported) {
    GameObject& zone = scene.Create("Zone");
    zone.Add<BoxCollider>(Vec3{1, 1, 1}).SetTrigger(true);
    auto& zoneLog = zone.Add<EventLog>();
    GameObject& walker = Box({-3, 0, 0}, Vec3{0.5f, 0.5f, 0.5f}, 1.f, "Walker");
    auto& rb = *walker.Get<Rigidbody>();
    rb.SetKinematic(true);
    for (int i = 0; i < 30; ++i) {
        rb.MovePosition(rb.position() + Vec3{0.1f, 0, 0});
        scene.Frame(0.02f);
    }
    EXPECT_NEAR(walker.transform().position().x, 0.f, 1e-4f);
    EXPECT_EQ(zoneLog.triggerEnters, (std::vector<std::string>{"Walker"}));
}

TEST_F(PhysicsTest, StaticGeometryInsideAStaticTriggerMakesNoPairButABodyEnteringIsReported) {
    GameObject& zone = scene.Create("Zone");
    zone.Add<BoxCollider>(Vec3{10, 4, 10}).SetTrigger(true);
    auto& zoneLog = zone.Add<EventLog>();
    for (int i = 0; i < 5; ++i) {
        GameObject& pad = scene.Create("Pad");
        pad.transform().SetPosition({-4.f + 2.f * static_cast<float>(i), -1, 0});
        pad.Add<BoxCollider>(Vec3{1, 0.2f, 1});
    }
    Run(0.1f);
    auto& pairs = *PhysicsWorld::Of(scene).bullet().getBroadphase()->getOverlappingPairCache();
    EXPECT_EQ(pairs.getNumOverlappingPairs(), 0);
    Ball({0, 6, 0}, 0.25f);
    Run(1.5f);
    EXPECT_EQ(zoneLog.triggerEnters, (std::vector<std::string>{"Ball"}));
    EXPECT_GT(pairs.getNumOverlappingPairs(), 0);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    Ground(0);
    GameObject& crate = scene.Create("Crate");
    crate.transform().SetPosition({0, 3, 0});
    crate.Add<BoxCollider>(Vec3{2, 2, 2});
    crate.SetLayer(5);
    GameObject& zone = scene.Create("Zone");
    zone.transform().SetPosition({0, 6, 0});
    zone.Add<BoxCollider>(Vec3{2, 1, 2}).SetTrigger(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, {0.2f, 10, 0}, {0, -1, 0}, 100.f, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &crate);
    EXPECT_NEAR(hit.distance, 6.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    ASSERT_TRUE(Physics::Raycast(scene, {0.2f, 10, 0}, {0, -1, 0}, 100.f, hit, ~(1 << 5)));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast(scene, {0.2f, 10, 0}, {0, -1, 0}, 100.f, hit, Physics::kAllLayers, true));
    EXPECT_EQ(&hit.collider->gameObject(), &zone);

    EXPECT_FALSE(Physics::Raycast(scene, {0.2f, 10, 0}, {0, -1, 0}, 5.f, hit));  // too short
    EXPECT_FALSE(Physics::Raycast(scene, {0.2f, 10, 0}, {0, 0, 0}, 100.f, hit));  // no direction
    EXPECT_EQ(Physics::RaycastAll(scene, {0.2f, 10, 0}, {0, -1, 0}, 100.f).size(), 2u);

    // Static geometry moved by code is found where it is now.
    crate.transform().SetPosition({0, 1.5f, 0});
    ASSERT_TRUE(Physics::Raycast(scene, {0.2f, 10, 0}, {0, -1, 0}, 100.f, hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

TEST_F(PhysicsTest, MeshColliderSkipsDegenerateTrianglesAndReportsSourceTriangles) {
    auto mesh = Wall(5);
    // The tail a generator pads with zero indices, a repeated corner and a point past the end.
    mesh->triangles.insert(mesh->triangles.end(), {0, 0, 0, 0, 0, 0, 1, 1, 2, 0, 1, 9});
    GameObject& wall = scene.Create("Wall");
    wall.transform().SetPosition({3, 0, 0});
    auto& mc = wall.Add<MeshCollider>(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, {0, 1, 2}, {1, 0, 0}, 10.f, hit));
    EXPECT_EQ(mc.triangleCount(), 2u);
    EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
    EXPECT_EQ(hit.triangleIndex, 1);  // (0, 2, 3) is the half where z > y
    EXPECT_NEAR(std::fabs(hit.normal.x), 1.f, 1e-4f);

    // An empty mesh gives no shape (and says so) rather than failing.
    mc.SetMesh(std::make_shared<Mesh>());
    EXPECT_FALSE(Physics::Raycast(scene, {0, 1, 2}, {1, 0, 0}, 10.f, hit));
    mc.SetMesh(Wall(5));
    EXPECT_TRUE(Physics::Raycast(scene, {0, 1, 2}, {1, 0, 0}, 10.f, hit));
}
