/*
 * Runs drops with live physics and checks how they end and what they add up to. Launch puts the
 * game into the drop and then releases the crowd; RunUntilOver steps frames until the game reports
 * the end or the given time is up, and returns the seconds taken. The scenes are built to force
 * one ending each: coming to rest, a kill floor, the time limit or an empty crowd. The last tests
 * look at the nudge and the finish line without waiting for an end. TimedOutDrops outlives a
 * single test, so it is compared with an earlier reading.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "game/crowd/BoundaryController.h"
#include "game/crowd/CrowdFixture.h"

namespace ts::test {

class DropTest : public CrowdFixture {
protected:
    // A closed tube from a to b (both ends capped), its inside tagged as a scoring surface.
    GameObject& Tube(Vec3 a, Vec3 b, float radius) {
        auto mesh = std::make_shared<Mesh>();
        Vec3 axis = (b - a).Normalized();
        // The tube must not run along x, or this cross product is zero and there is no ring to
        // build.
        Vec3 u = Cross(axis, Vec3{1, 0, 0}).Normalized();
        Vec3 v = Cross(axis, u);
        const int around = 24, along = 24;
        // Inclusive, because 24 sections need 25 rings. Vertex j of ring i has the index i * 24 +
        // j, which the triangles below rely on.
        for (int i = 0; i <= along; ++i)
            for (int j = 0; j < around; ++j) {
                float t = 2 * kPi * j / around;
                mesh->vertices.push_back(Lerp(a, b, float(i) / along) + (u * std::cos(t) + v * std::sin(t)) * radius);
            }
        for (int i = 0; i < along; ++i)
            for (int j = 0; j < around; ++j) {
                // The modulo closes the seam: after j = 23 the neighbour is vertex 0 of the same
                // ring.
                uint32_t p = i * around + j, q = i * around + (j + 1) % around;
                mesh->triangles.insert(mesh->triangles.end(), {p, q, p + around, q, q + around, p + around});
            }
        for (Vec3 end : {a, b}) {
            uint32_t centre = static_cast<uint32_t>(mesh->vertices.size());
            mesh->vertices.push_back(end);
            // Each cap is a fan around its own centre vertex, added after the rings so their
            // indices stay valid. The ring at a starts at 0, the one at b at 24 * 24 = 576.
            uint32_t ring = end == a ? 0u : static_cast<uint32_t>(along * around);
            for (int j = 0; j < around; ++j)
                mesh->triangles.insert(mesh->triangles.end(), {centre, ring + j, ring + (j + 1) % around});
        }
        mesh->ChooseIndexFormat();
        GameObject& g = scene->Create("Tube");
        g.SetTag("Floor");
        g.Add<MeshCollider>(mesh);
        return g;
    }
    void Place(PlayerCrowdMemberController& m, Vec3 at) {
        m.transform().SetPosition(at);
        // Fall height is measured from the start position, so without this the move away from the
        // platform would count as part of the fall.
        m.SetStartPos(at);
    }
};

TEST_F(DropTest, FewRagDollsTumbleDownATubeAndTheDropEndsAtRest) {
    GameManager::Progress().EnhacementLevels.fill(1);
    Spawn(4);
    Vec3 spawn = crowd->AveragePos();
    // The spawn point lies about 0.4 from the tube's axis, well inside the radius of 4. The tube
    // falls 30 over 36 units of -z, the direction of the launch, and its capped lower end stops
    // the dolls.
    Tube(spawn + Vec3{0, 2, 3}, spawn + Vec3{0, -28, -33}, 4.f);
    int timedOut = PlayerController::TimedOutDrops;
    Run(0.5f);  // idle on the platform: kinematic, nothing is scored
    EXPECT_EQ(game->Damage, 0);
    Launch({0, 0, -8});
    // 120 s is less than the three-minute limit, so a drop ended by the time limit cannot pass for
    // one that came to rest.
    float took = RunUntilOver(120.f);
    EXPECT_TRUE(game->IsGameOver()) << "still moving after " << took << " s";
    EXPECT_EQ(PlayerController::TimedOutDrops, timedOut);
    EXPECT_GT(game->Damage, 0);
    EXPECT_GT(Injuries(), 0);
    for (int i = 0; i < 4; ++i) {
        PlayerCrowdMemberController& m = Member(i);
        EXPECT_LT(m.transform().position().y, spawn.y - 10.f) << i;  // they went down the tube
        EXPECT_LT(Distance(m.FinishPos(), m.transform().position()), 0.5f) << i;  // taken at the last check
        // The rest check reads the pelvis only, so limbs may still swing a little; none has blown up.
        for (Rigidbody* b : m.Parts()) EXPECT_LT(b->velocity().Length(), 20.f) << i;
    }
    // Fall height adds up over the members: each sank more than 10, so four give more than 40.
    EXPECT_GT(crowd->CalculateFallHeight(), 4 * 10);
    // The camera went back to the overview of the platform when the drop ended.
    EXPECT_EQ(camera->transform().position(), (Vec3{0, 31, MountainGenerator::Current().MaxRadius - 10}));
}

TEST_F(DropTest, KillFloorReleasesEachMemberOnceAndReleasedMembersAddNoFallHeight) {
    Spawn(2);
    // Both references are taken before the launch, since a released member leaves the crowd parent
    // and an index may then mean another member.
    PlayerCrowdMemberController& lost = Member(0);
    PlayerCrowdMemberController& kept = Member(1);
    // Far enough apart that the launch's sideways spread cannot carry one onto the other's floor.
    Place(lost, {-10, 10, 0});
    Place(kept, {10, 10, 0});
    // The tag keeps this box from scoring as a floor; the BoundaryController on it gets members
    // that touch it removed.
    GameObject& killFloor = FloorBox({-10, 3, 0}, {12, 1, 12}, "Untagged");
    killFloor.Add<BoundaryController>().Crowd.Reset(crowd);
    FloorBox({10, 3, 0}, {12, 1, 12});
    Launch();
    RunUntilOver(30.f);
    ASSERT_TRUE(game->IsGameOver());
    // -1 means that no removal countdown is running any more.
    EXPECT_EQ(lost.RemoveTime(), -1.f);
    EXPECT_FALSE(lost.gameObject().activeSelf());
    EXPECT_EQ(lost.transform().parent(), &disabledParent->transform());
    EXPECT_EQ(disabledParent->transform().childCount(), 1);
    EXPECT_EQ(crowdParent->transform().childCount(), 1);
    int inUse = 0;
    for (const auto& o : crowd->Objects()) inUse += o.InUse;
    EXPECT_EQ(inUse, 1);
    int expected = static_cast<int>(Distance(kept.StartPos(), kept.FinishPos()));
    EXPECT_EQ(crowd->CalculateFallHeight(), expected);
    // Guards against both sides agreeing on zero: the kept member falls from 10 towards a box
    // whose top is at 3.5.
    EXPECT_GT(expected, 3);
}

TEST_F(DropTest, ADropThatNeverSettlesEndsAfterThreeMinutes) {
    Spawn(1);
    Launch();
    for (Rigidbody* b : Member(0).Parts()) {
        // Without gravity and drag the parts hold their 20 units/s, far above the 1 unit/s below
        // which a member counts as stopped.
        b->SetUseGravity(false);
        b->SetDrag(0);
        b->SetVelocity({0, 0, 20});
    }
    int before = PlayerController::TimedOutDrops;
    float took = RunUntilOver(200.f);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(PlayerController::TimedOutDrops, before + 1);
    EXPECT_NEAR(took, PlayerController::kMaxDropSeconds, 0.1f);
}

TEST_F(DropTest, EmptyCrowdEndsTheDropAtTheFirstCheck) {
    Spawn(0);
    EXPECT_EQ(crowd->GetFastestMovingPerson(), nullptr);
    Launch();
    float took = RunUntilOver(5.f);
    EXPECT_TRUE(game->IsGameOver());
    // The 1 s is when the first rest check falls due; with nobody to wait for, that check ends the
    // drop.
    EXPECT_NEAR(took, 1.f, 0.05f);
}

TEST_F(DropTest, KeysAndPointerGiveTheNudge) {
    struct Case {
        std::vector<Key> keys;
        Vec2 nudge;
    };
    // Left is +x and up is -y, and those two win when the opposite key is held as well.
    for (const Case& c : {Case{{Key::Left, Key::Right}, {1, 0}}, Case{{Key::Up, Key::Down}, {0, -1}},
                          Case{{Key::D}, {-1, 0}}, Case{{Key::S, Key::A}, {1, 1}}, Case{{}, {0, 0}}}) {
        Input::Reset();
        for (Key k : c.keys) Input::SetKey(k, true);
        Vec2 n = crowd->ReadNudge();
        EXPECT_EQ(n.x, c.nudge.x);
        EXPECT_EQ(n.y, c.nudge.y);
    }
    Input::Reset();
    Input::SetMousePosition({100, 100});
    // This read comes before the button is down, so the drag is measured from (100, 100). The move
    // of (50, -20) then gives (-10, -4), a fifth of it with x reversed.
    crowd->ReadNudge();
    Input::SetMouseButton(0, true);
    Input::SetMousePosition({150, 80});
    Vec2 drag = crowd->ReadNudge();
    EXPECT_FLOAT_EQ(drag.x, -10.f);
    EXPECT_FLOAT_EQ(drag.y, -4.f);
}

TEST_F(DropTest, NudgePushesTheFollowedMemberOnlyAboveTheTracksEnd) {
    Spawn(1);
    Launch();
    PlayerCrowdMemberController& m = Member(0);
    for (Rigidbody* b : m.Parts()) b->SetUseGravity(false);
    // Clears what the launch gave, so the speed read back comes from the nudge alone.
    m.PhysicsBody()->SetVelocity({});
    crowd->ApplyNudge(1, 0);  // no target yet: nothing
    EXPECT_EQ(m.PhysicsBody()->velocity(), Vec3{});
    camera->Target.Reset(&m.gameObject());
    camera->TargetChangeTimer = 0.3f;
    crowd->ApplyNudge(5, -5);
    Vec3 v = m.PhysicsBody()->velocity();
    // The nudge acts as an impulse, so the speed gained is the push divided by the mass; its
    // second value goes to world z.
    EXPECT_NEAR(v.x, 5 / m.PhysicsBody()->mass(), 1e-4f);
    EXPECT_NEAR(v.z, -5 / m.PhysicsBody()->mass(), 1e-4f);
    EXPECT_FLOAT_EQ(camera->TargetChangeTimer, 2.f);
    // Below the lowest nudging height (no tunnel: 0) the member is left alone.
    m.PhysicsBody()->SetVelocity({});
    m.transform().SetPosition({0, -1, 0});
    // Set back from 2, so that an ignored nudge can be told from one that renews the hold.
    camera->TargetChangeTimer = 0.3f;
    crowd->ApplyNudge(5, 5);
    EXPECT_EQ(m.PhysicsBody()->velocity(), Vec3{});
    EXPECT_FLOAT_EQ(camera->TargetChangeTimer, 0.3f);
}

TEST_F(DropTest, FinishLineTalliesTheCrowdWithoutEndingTheDrop) {
    Spawn(3);
    Launch();
    crowd->HitFinishLine();
    EXPECT_EQ(crowd->TotalBods(), 3);
    // Crossing the line only leaves the crowd waiting; the game's own state must stay in the drop.
    EXPECT_TRUE(crowd->WaitingForGameOver());
    EXPECT_FALSE(game->IsGameOver());
}

}  // namespace ts::test
