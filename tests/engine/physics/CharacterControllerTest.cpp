/*
 * Walks character controllers through small physics scenes and checks where they end up: against a
 * wall, up steps of different heights, and falling to the ground before crossing a trigger. Each
 * test builds its blocks and walkers first, then alternates SimpleMove with one scene frame of the
 * fixed time step, so every frame has a fresh move request. Position, velocity, the grounded flag
 * or the logged trigger events are read after the walk.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsFixture.h"

using namespace ts;
using namespace ts::test;

namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
    CharacterController& Walker(Vec3 at) {
        GameObject& g = scene.Create("Walker");
        g.transform().SetPosition(at);
        return CharacterController::AddTo(g, 0.35f, 1.8f);
    }
    GameObject& Block(Vec3 centre, Vec3 size, const char* name = "Block") {
        GameObject& g = scene.Create(name);
        g.transform().SetPosition(centre);
        g.Add<BoxCollider>(size);
        return g;
    }
    // Walks at speed for the given time, one simple-move per physics step.
    void Walk(CharacterController& cc, Vec3 speed, float seconds) {
        // Adding 0.5 rounds to the nearest step count, so a quotient that comes out as 99.999
        // still gives 100 steps instead of 99.
        int steps = static_cast<int>(seconds / Time::fixedDeltaTime + 0.5f);
        for (int i = 0; i < steps; ++i) {
            cc.SimpleMove(speed);
            scene.Frame(Time::fixedDeltaTime);
        }
    }
};

TEST_F(CharacterControllerTest, StopsAtAWallAndSlidesAlongIt) {
    Ground(0);
    Block({0, 1.5f, 3}, {10, 3, 1});  // a wall whose near face is at z = 2.5
    CharacterController& cc = Walker({0, 0, 0});
    Walk(cc, {0, 0, 5}, 2.f);
    Vec3 p = cc.transform().position();
    // The centre can come no nearer than the radius to the face: 2.5 - 0.35 = 2.15, so z must lie
    // between 2.05 and 2.16.
    EXPECT_LT(p.z, 2.5f - 0.35f + 0.01f);
    EXPECT_GT(p.z, 2.5f - 0.35f - 0.1f);
    EXPECT_NEAR(p.y, 0.f, 0.05f);
    EXPECT_TRUE(cc.isGrounded());

    // Pushing into the wall at an angle keeps the part of the walk along it.
    Walk(cc, {3, 0, 3}, 1.f);
    p = cc.transform().position();
    // Three metres of free walk along x in one second, less half a metre allowed for loss against
    // the wall.
    EXPECT_GT(p.x, 2.5f);
    EXPECT_LT(p.z, 2.5f - 0.35f + 0.01f);
}

TEST_F(CharacterControllerTest, ClimbsASmallStepButNotATallOne) {
    struct Case {
        float step;
        bool climbs;
    };
    const Case cases[] = {{0.2f, true}, {0.3f, true}, {0.8f, false}};
    Ground(0, {40, 1, 40});
    std::vector<CharacterController*> walkers;
    for (int i = 0; i < 3; ++i) {
        float x = -8.f + 8.f * i;  // side by side, each with its own platform from z = 2 to 6
        // Centring the block at half its height puts its top at the step height and its underside
        // at 0.
        Block({x, cases[i].step * 0.5f, 4}, {6, cases[i].step, 4});
        walkers.push_back(&Walker({x, 0, 0}));
    }
    // At 4 m/s for 1.5 s a walker covers at most 6 m, so one that climbs is still on its platform,
    // which ends at z = 6.
    int steps = static_cast<int>(1.5f / Time::fixedDeltaTime);
    for (int s = 0; s < steps; ++s) {
        for (CharacterController* cc : walkers) cc->SimpleMove({0, 0, 4});
        scene.Frame(Time::fixedDeltaTime);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].step);
        Vec3 p = walkers[static_cast<size_t>(i)]->transform().position();
        if (cases[i].climbs) {
            EXPECT_GT(p.z, 3.f);
            EXPECT_NEAR(p.y, cases[i].step, 0.05f);
        } else {
            EXPECT_LT(p.z, 2.f);
            EXPECT_NEAR(p.y, 0.f, 0.05f);
        }
    }
}

TEST_F(CharacterControllerTest, FallsOntoTheGroundAndReportsTriggers) {
    Ground(0);
    GameObject& zone = Block({0, 0.1f, 3}, {2, 0.2f, 2}, "Zone");
    zone.Get<BoxCollider>()->SetTrigger(true);
    auto& zoneLog = zone.Add<EventLog>();
    CharacterController& cc = Walker({0, 2, 0});
    Walk(cc, {}, 1.f);
    EXPECT_NEAR(cc.transform().position().y, 0.f, 0.05f);
    EXPECT_NEAR(cc.velocity().y, 0.f, 1e-4f);
    // The trigger never blocks: the walk passes through the zone and out of it.
    Walk(cc, {0, 0, 4}, 1.5f);
    // Six metres of walk from z = 0 leads well past the zone, which ends at z = 4, so the exit
    // must have fired too.
    EXPECT_GT(cc.transform().position().z, 5.f);
    EXPECT_EQ(zoneLog.triggerEnters, (std::vector<std::string>{"Walker"}));
    EXPECT_EQ(zoneLog.triggerExits, (std::vector<std::string>{"Walker"}));
}

}  // namespace
