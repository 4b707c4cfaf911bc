/*
 * Drops balls, moves bodies and casts rays through a small scene, then checks which trigger events
 * arrive and which collider a ray reports. The tests build their objects on the fixture's scene,
 * let simulated time pass with Run or scene.Frame, and read the EventLog components or a
 * RaycastHit afterwards. Box sizes are full edge lengths, so a box reaches half its size to either
 * side of its centre; the expected heights and distances follow from that. Several tests move
 * static colliders from code and expect queries to find them at their new place.
 */
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <functional>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"

using namespace ts;
using namespace ts::test;

// The zone spans y 4.5 to 5.5 and the ball starts above it at 8. The two runs are timed so that
// the first ends with the ball overlapping the zone and the second with it below, so changing the
// start height, the zone or the times can shift an event into the wrong check.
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
    // An entry here would mean that the overlap was also handled as an ordinary contact; the
    // height check after it shows that the ball was not held up.
    EXPECT_TRUE(ballLog.enters.empty());
    EXPECT_LT(ball.transform().position().y, 4.f);
}

TEST_F(PhysicsTest, TriggerSwitchedOffOrDeactivatedInsideSendsNoExit) {
    GameObject& zone = scene.Create("Zone");
    zone.Add<BoxCollider>(Vec3{4, 4, 4}).SetTrigger(true);
    auto& zoneLog = zone.Add<EventLog>();
    GameObject& a = Ball({-1, 0, 0}, 0.25f, "A");
    GameObject& b = Ball({1, 0, 0}, 0.25f, "B");
    // Without gravity both balls stay at x = -1 and 1, well inside the zone's reach of 2, so no
    // exit can come from them drifting out.
    a.Get<Rigidbody>()->SetUseGravity(false);
    b.Get<Rigidbody>()->SetUseGravity(false);
    Run(0.1f);
    EXPECT_EQ(zoneLog.triggerEnters.size(), 2u);
    // Two ways of vanishing while inside are tried at once: A can come back later, B is gone for
    // good. Neither may be logged as an exit.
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
    // Thirty moves of 0.1 bring the walker from x = -3 to 0, the centre of the zone. Each target
    // is computed from the body's current position, so a frame has to follow each move for the
    // distances to add up.
    for (int i = 0; i < 30; ++i) {
        rb.MovePosition(rb.position() + Vec3{0.1f, 0, 0});
        scene.Frame(0.02f);
    }
    // Reaching exactly 0 also shows that the trigger did not push the walker back.
    EXPECT_NEAR(walker.transform().position().x, 0.f, 1e-4f);
    EXPECT_EQ(zoneLog.triggerEnters, (std::vector<std::string>{"Walker"}));
}

TEST_F(PhysicsTest, StaticGeometryInsideAStaticTriggerMakesNoPairButABodyEnteringIsReported) {
    GameObject& zone = scene.Create("Zone");
    zone.Add<BoxCollider>(Vec3{10, 4, 10}).SetTrigger(true);
    auto& zoneLog = zone.Add<EventLog>();
    // The pads stand at x = -4, -2, 0, 2 and 4, all within the zone's reach of 5, and at y = -1
    // within its reach of 2. They overlap the trigger from the start, so an empty pair cache means
    // such pairs were filtered out, not that nothing touched.
    for (int i = 0; i < 5; ++i) {
        GameObject& pad = scene.Create("Pad");
        pad.transform().SetPosition({-4.f + 2.f * static_cast<float>(i), -1, 0});
        pad.Add<BoxCollider>(Vec3{1, 0.2f, 1});
    }
    Run(0.1f);
    // The reference stays bound to the world's own cache, so the count read after the ball has
    // fallen is the current one.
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
    // From y = 10 down to the crate's top at 3 + 1 = 4 makes 6. The zone's top at 6.5 is nearer,
    // but triggers are skipped unless the last argument asks for them.
    ASSERT_TRUE(Physics::Raycast(scene, {0.2f, 10, 0}, {0, -1, 0}, 100.f, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &crate);
    EXPECT_NEAR(hit.distance, 6.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    // The crate has a collider and no Rigidbody, so the hit carries a null body and callers must
    // check for it.
    EXPECT_EQ(hit.rigidbody, nullptr);

    // Clearing bit 5 leaves out the crate's layer, so the ray goes on to the ground at y = 0.
    ASSERT_TRUE(Physics::Raycast(scene, {0.2f, 10, 0}, {0, -1, 0}, 100.f, hit, ~(1 << 5)));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast(scene, {0.2f, 10, 0}, {0, -1, 0}, 100.f, hit, Physics::kAllLayers, true));
    EXPECT_EQ(&hit.collider->gameObject(), &zone);

    // A length of 5 ends at y = 5, one unit above the crate.
    EXPECT_FALSE(Physics::Raycast(scene, {0.2f, 10, 0}, {0, -1, 0}, 5.f, hit));  // too short
    EXPECT_FALSE(Physics::Raycast(scene, {0.2f, 10, 0}, {0, 0, 0}, 100.f, hit));  // no direction
    // The two hits are the crate and the ground; the trigger is not counted here either.
    EXPECT_EQ(Physics::RaycastAll(scene, {0.2f, 10, 0}, {0, -1, 0}, 100.f).size(), 2u);

    // Static geometry moved by code is found where it is now.
    crate.transform().SetPosition({0, 1.5f, 0});
    // No frame runs between the move and this ray, so the query cannot depend on a simulation step
    // to learn the new place. The new top is 1.5 + 1 = 2.5.
    ASSERT_TRUE(Physics::Raycast(scene, {0.2f, 10, 0}, {0, -1, 0}, 100.f, hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

TEST_F(PhysicsTest, StaticGeometryIsFoundWhereCodeLastPutIt) {
    // Scenery is synced only when it says it changed: every way code can move a piece must reach the world.
    GameObject& group = scene.Create("Group");
    GameObject& elsewhere = scene.Create("Elsewhere");
    elsewhere.transform().SetPosition({0, 3, 0});
    GameObject& pad = scene.Create("Pad");
    pad.transform().SetParent(&group.transform());
    pad.Add<BoxCollider>(Vec3{2, 1, 2});
    GameObject& zone = scene.Create("Zone");
    zone.transform().SetParent(&pad.transform());
    zone.Add<BoxCollider>(Vec3{3, 3, 3}).SetTrigger(true);  // reaches above the pad

    // Top of the pad under x = z = 0.2, on its layer only, after a step of the world.
    auto padTop = [&](float& top) {
        // The step comes before the ray, so the answer shows what the world holds after syncing.
        // Masking by the pad's current layer makes a collider still filed under its old layer
        // count as not found.
        scene.Frame(Time::fixedDeltaTime);
        RaycastHit hit;
        bool found = Physics::Raycast(scene, {0.2f, 50, 0.2f}, {0, -1, 0}, 100.f, hit, 1 << pad.layer()) &&
                     &hit.collider->gameObject() == &pad;
        top = found ? hit.point.y : NAN;
        return found;
    };
    struct Move {
        const char* what;
        std::function<void()> apply;
        float top;  // NAN: not on the layer looked at or switched off
    };
    // The moves build on one another, so their order matters. The expected top is the pad's centre
    // plus 0.5: with the group at 4 and the pad at local 1 it is 5.5, and under the other parent
    // at 3, with the local place kept, it is 4.5. Tilted by 90 degrees, the half width of 1 points
    // up, so a centre at -1 gives 0.
    const Move moves[] = {
        {"moved itself", [&] { pad.transform().SetPosition({0, 1, 0}); }, 1.5f},
        {"its group moved", [&] { group.transform().SetPosition({0, 2, 0}); }, 3.5f},
        {"its group moved, then itself before a step",
         [&] {
             group.transform().SetPosition({0, 4, 0});
             pad.transform().SetLocalPosition({0, 1, 0});
         },
         5.5f},
        {"moved to another parent", [&] { pad.transform().SetParent(&elsewhere.transform(), false); }, 4.5f},
        {"the new parent moved", [&] { elsewhere.transform().SetPosition({0, -2, 0}); }, -0.5f},
        {"the old parent moved", [&] { group.transform().SetPosition({0, 9, 0}); }, -0.5f},
        {"tilted", [&] { pad.transform().SetRotation(Quat::Euler({0, 0, 90})); }, 0.f},
        {"layer and place changed together",
         [&] {
             pad.SetLayer(4);
             pad.transform().SetRotation(Quat{});
             pad.transform().SetLocalPosition({0, 6, 0});
         },
         4.5f},
        {"switched off and moved", [&] { pad.SetActive(false); pad.transform().SetLocalPosition({0, 7, 0}); }, NAN},
        {"switched on again", [&] { pad.SetActive(true); }, 5.5f},
    };
    for (const Move& m : moves) {
        m.apply();
        float top = 0;
        // Two steps: a piece that changed layer takes its new place in the step after.
        padTop(top);
        bool found = padTop(top);
        // NAN equals nothing, itself included, so the switched-off case has to be told apart with
        // isnan.
        if (std::isnan(m.top)) {
            EXPECT_FALSE(found) << m.what;
            continue;
        }
        ASSERT_TRUE(found) << m.what;
        EXPECT_NEAR(top, m.top, 1e-4f) << m.what;
        RaycastHit hit;
        // The zone is a cube of 3 centred on the pad, so it encloses the pad in both orientations
        // and is the first hit from above, at its centre plus 1.5. This checks that moving a
        // parent also carries the colliders of its children.
        Vec3 above = zone.transform().position() + Vec3{0.2f, 5, 0.2f};
        ASSERT_TRUE(Physics::Raycast(scene, above, {0, -1, 0}, 10.f, hit, Physics::kAllLayers, true)) << m.what;
        EXPECT_EQ(&hit.collider->gameObject(), &zone) << m.what << ": the trigger on it moved along";
        EXPECT_NEAR(hit.point.y, zone.transform().position().y + 1.5f, 1e-4f) << m.what;
    }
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
    // Only the size of the normal is compared, because either face of the wall may be the one
    // reported.
    EXPECT_NEAR(std::fabs(hit.normal.x), 1.f, 1e-4f);

    // An empty mesh gives no shape (and says so) rather than failing.
    mc.SetMesh(std::make_shared<Mesh>());
    EXPECT_FALSE(Physics::Raycast(scene, {0, 1, 2}, {1, 0, 0}, 10.f, hit));
    // The collider must recover from having had no shape once it is given a real mesh again.
    mc.SetMesh(Wall(5));
    EXPECT_TRUE(Physics::Raycast(scene, {0, 1, 2}, {1, 0, 0}, 10.f, hit));
}
