/*
 * Checks how PlayerController lays out, replaces, reuses and repaints its crowd. Spawn sets the
 * head count and calls Init, and calling Init again replaces the whole crowd. Free and Alloc take
 * a single member out of play and bring it back, while UpdateAll copies names and colours from the
 * progress tables to members already standing. The expected values are those the fixture wrote
 * there, such as Member0 and 0x102030.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

#include "game/crowd/CrowdFixture.h"

namespace ts::test {

using CrowdGridTest = CrowdFixture;

namespace {
// Every vertex as the member paints it, and its clothes (or, on a plain body, all of it) in that colour.
bool WearsItsColour(const PlayerCrowdMemberController& m, Color colour) {
    // Needs at least one vertex in the colour itself, so an empty mesh gives false.
    bool wears = false;
    for (size_t i = 0; i < m.Mesh->colors.size(); ++i) {
        if (!(m.Mesh->colors[i] == m.PaintedColour(i))) return false;
        wears = wears || m.Mesh->colors[i] == colour;
    }
    return m.Colour == colour && wears;
}
}  // namespace

TEST_F(CrowdGridTest, TwentyThreeStandInRowsOfTenTenAndThree) {
    Spawn(23);
    ASSERT_EQ(crowd->TotalCrowdMembers(), 23);
    Vec3 spawn{0, 28.185f, MountainGenerator::Current().MaxRadius - 4.5f};
    EXPECT_EQ(crowd->AveragePos(), spawn);
    // Ten members span 9 gaps of 0.75, so a row starts half of that, 3.375, to the left. The short
    // last row starts there too: k = 22 is column 2, row 2, at x = -3.375 + 1.5 = -1.875.
    float left = spawn.x - 0.375f * 9;
    for (int k = 0; k < 23; ++k) {
        Vec3 p = crowd->GetPerson(k)->transform().position();
        EXPECT_NEAR(p.x, left + 0.75f * (k % 10), 1e-4f) << k;
        EXPECT_NEAR(p.y, spawn.y, 1e-4f) << k;
        EXPECT_NEAR(p.z, spawn.z + 0.75f * (k / 10), 1e-4f) << k;
        EXPECT_EQ(Member(k).StartPos(), p) << k;
        EXPECT_EQ(Member(k).NameTagText(), "Member" + std::to_string(k));
    }
    // The first two rows are centred on the spawn point's x.
    EXPECT_NEAR(crowd->GetPerson(0)->transform().position().x + crowd->GetPerson(9)->transform().position().x, 0, 1e-4f);
}

TEST_F(CrowdGridTest, OneMemberStandsOnTheSpawnPointInItsColour) {
    Spawn(1);
    PlayerCrowdMemberController& m = Member(0);
    // A lone member gets no row offset: its x is 0, not -3.375.
    EXPECT_EQ(m.transform().position(), (Vec3{0, 28.185f, MountainGenerator::Current().MaxRadius - 4.5f}));
    EXPECT_TRUE(WearsItsColour(m, Color::FromRgb(0x102030)));
    EXPECT_TRUE(m.PhysicsBody()->isKinematic());
}

TEST_F(CrowdGridTest, InitAgainReplacesTheCrowdAtOnce) {
    Spawn(5);
    Run(0.1f);
    game->SetStartBods(3);
    crowd->Init();
    // Counted before another frame runs, so the five old members must already have left the
    // parent.
    EXPECT_EQ(crowdParent->transform().childCount(), 3);
    EXPECT_EQ(crowd->Objects().size(), 3u);
    Run(0.1f);
    EXPECT_EQ(crowdParent->transform().childCount(), 3);
}

TEST_F(CrowdGridTest, FreedMemberIsReusedStandingAndKinematic) {
    Spawn(2);
    Launch({0, 0, 0});
    Run(0.5f);
    PlayerCrowdMemberController* second = &Member(1);
    crowd->Free(*second, true);
    EXPECT_EQ(crowdParent->transform().childCount(), 1);
    EXPECT_FALSE(second->gameObject().activeSelf());
    PlayerCrowdMemberController* again = crowd->Alloc();
    // The same object comes back, so the pool keeps two entries, and every part must be kinematic
    // again after the drop.
    EXPECT_EQ(again, second);
    EXPECT_TRUE(again->gameObject().activeInHierarchy());
    EXPECT_TRUE(again->PhysicsBody()->isKinematic());
    for (Rigidbody* part : again->Parts()) EXPECT_TRUE(part->isKinematic());
    EXPECT_EQ(crowd->Objects().size(), 2u);
}

TEST_F(CrowdGridTest, UpdateAllPaintsEachMemberFromTheCrewTables) {
    Spawn(2);
    // The tables change after the spawn, so only UpdateAll can bring the new values to the member.
    GameManager::Progress().CharColours[1] = 0xFF00;
    GameManager::Progress().CharNames[1] = "Jill";
    crowd->UpdateAll();
    EXPECT_EQ(Member(1).Colour, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(WearsItsColour(Member(1), Color{0, 1, 0, 1}));
    EXPECT_EQ(Member(1).NameTagText(), "Jill");
    EXPECT_TRUE(WearsItsColour(Member(0), Color::FromRgb(0x102030)));
}

}  // namespace ts::test
