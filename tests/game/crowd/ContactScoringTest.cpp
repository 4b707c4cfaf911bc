/*
 * Checks what a contact books: damage, injuries, the bonus multiplier, blood on the mesh and the
 * camera's hold time. Most tests build a Collision by hand and pass it straight to
 * OnCollisionEnter, so the impact speed is exact; the first lets a loose part really fall. Scoring
 * needs the game's StartDrop first, but the crowd's own launch is not called here, so the members
 * do not fall.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/crowd/CrowdFixture.h"
#include "game/mountain/BonusBlockController.h"

namespace ts::test {

class ContactScoringTest : public CrowdFixture {
protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        GameManager::Progress().EnhacementLevels.fill(0);
        Spawn(2);
        // The box lies far below the crowd, which spawns near y 28, and serves as the other object
        // in hand-made contacts.
        floor = &FloorBox({0, -50, 0}, {1, 1, 1});
    }
    // Searches the whole doll and returns the first controller set to that part. Without a match
    // it falls back to the first controller found, so the doll must have at least one.
    CollideController& PartOf(int member, ColliderPart part) {
        std::vector<CollideController*> all;
        Member(member).gameObject().GetAllInChildren(all);
        for (CollideController* c : all)
            if (c->Part == part) return *c;
        return *all.front();
    }
    // Blood changes Colours but not PaintedColour, so the vertices that differ are the bloodied
    // ones.
    int ChangedVertices(const PlayerCrowdMemberController& m) const {
        int n = 0;
        for (size_t i = 0; i < m.Colours.size(); ++i) n += !(m.Colours[i] == m.PaintedColour(i));
        return n;
    }
    GameObject* floor = nullptr;
};

TEST_F(ContactScoringTest, BodyPartDroppedOnTheFloorBooksItsImpact) {
    game->StartDrop({0, 0, 0});
    GameObject& part = scene->Create("LooseHand");
    part.transform().SetPosition({0, 105.5f, 0});
    part.Add<Rigidbody>(2.f);
    part.Add<SphereCollider>(0.5f);
    auto& scorer = part.Add<CollideController>();
    // The loose part is no child of a doll, so Parent is what ties it to member 0, whose mesh
    // takes the blood.
    scorer.Parent.Reset(&Member(0));
    scorer.Part = ColliderPart::LeftArmLower;
    // Top at 103: a 2-unit fall, about 6.3 units/s at impact, well before the crowd's first rest check.
    FloorBox({0, 102.5f, 0}, {10, 1, 10});
    Run(0.9f);
    // A range is accepted because the speed at impact depends on where the fixed steps fall.
    EXPECT_GE(game->Damage, 6);
    EXPECT_LE(game->Damage, 7);
    EXPECT_EQ(ChangedVertices(Member(0)), 1);  // trunc(6.3 / 5)
    EXPECT_EQ(ChangedVertices(Member(1)), 0);
}

TEST_F(ContactScoringTest, BonusBlockCountsOnceAcrossTwoMembersAndBooksNoInjury) {
    game->StartDrop({0, 0, 0});
    GameObject& block = scene->Create("Block");
    block.SetTag("Finish");
    block.Add<BoxCollider>();
    block.Add<BonusBlockController>().Value = 7;
    PartOf(0, ColliderPart::Chest).OnCollisionEnter(Contact(block, 40));
    // The second contact comes from another member and another part, so the block itself has to
    // remember that it was used.
    PartOf(1, ColliderPart::Head).OnCollisionEnter(Contact(block, 40));
    EXPECT_EQ(GameManager::Progress().Multiplier2, 7);
    EXPECT_TRUE(block.Get<BonusBlockController>()->Used());
    EXPECT_EQ(Injuries(), 0);
    EXPECT_EQ(game->Damage, 0);
}

TEST_F(ContactScoringTest, BloodFollowsTheImpactSpeedInStepsOfFive) {
    game->StartDrop({0, 0, 0});
    // One vertex per full 5 units of speed: 14.99 / 5 = 2.998 gives 2. Colours are reset for each
    // case because blood adds up.
    for (auto [speed, vertices] : {std::pair{4.9f, 0}, std::pair{5.f, 1}, std::pair{14.99f, 2}}) {
        Member(0).ResetColours();
        PartOf(0, ColliderPart::LeftLegUpper).OnCollisionEnter(Contact(*floor, speed));
        EXPECT_EQ(ChangedVertices(Member(0)), vertices) << speed;
    }
}

TEST_F(ContactScoringTest, OnlyKnocksAboveTwentyOnTheFollowedMemberHoldTheCamera) {
    game->StartDrop({0, 0, 0});
    camera->Target.Reset(&Member(0).gameObject());
    camera->TargetChangeTimer = 0.5f;
    // The limit is exclusive: exactly 20 leaves the timer alone, 20.5 on the followed member
    // raises it to 2.
    PartOf(0, ColliderPart::Chest).OnCollisionEnter(Contact(*floor, 20.f));
    EXPECT_FLOAT_EQ(camera->TargetChangeTimer, 0.5f);
    PartOf(1, ColliderPart::Chest).OnCollisionEnter(Contact(*floor, 30.f));
    EXPECT_FLOAT_EQ(camera->TargetChangeTimer, 0.5f);
    PartOf(0, ColliderPart::Chest).OnCollisionEnter(Contact(*floor, 20.5f));
    EXPECT_FLOAT_EQ(camera->TargetChangeTimer, 2.f);
}

TEST_F(ContactScoringTest, WithBloodOffInjuriesBookButBodiesKeepTheirColour) {
    game->StartDrop({0, 0, 0});
    game->SetBloodOn(false);
    // At level 0 a head knock of 95 is a certain concussion with no dice involved; with blood on
    // it would also mark 95 / 5 = 19 vertices.
    PartOf(0, ColliderPart::Head).OnCollisionEnter(Contact(*floor, 95.f));
    EXPECT_EQ(game->Concussions, 1);
    EXPECT_EQ(ChangedVertices(Member(0)), 0);
}

TEST_F(ContactScoringTest, ContactsOutsideTheDropBookNothing) {
    GameObject& block = scene->Create("Block");
    block.SetTag("Finish");
    block.Add<BonusBlockController>().Value = 3;
    PartOf(0, ColliderPart::Chest).OnCollisionEnter(Contact(*floor, 60.f));  // still on the platform
    PartOf(0, ColliderPart::Chest).OnCollisionEnter(Contact(block, 60.f));
    game->StartDrop({0, 0, 0});
    game->GameOver(false);
    PartOf(1, ColliderPart::Head).OnCollisionEnter(Contact(*floor, 60.f));  // after the end
    EXPECT_EQ(Injuries(), 0);
    EXPECT_EQ(game->Damage, 0);
    EXPECT_EQ(GameManager::Progress().Multiplier2, 0);
    EXPECT_EQ(ChangedVertices(Member(0)), 0);
}

TEST_F(ContactScoringTest, OtherSurfacesAreNotScored) {
    game->StartDrop({0, 0, 0});
    // The wall gets no tag, unlike the Floor box and the Finish block.
    GameObject& wall = scene->Create("Wall");
    wall.Add<BoxCollider>();
    PartOf(0, ColliderPart::Chest).OnCollisionEnter(Contact(wall, 60.f));
    EXPECT_EQ(game->Damage, 0);
}

}  // namespace ts::test
