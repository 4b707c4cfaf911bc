/*
 * Checks how one knock on a body part becomes injury counts and damage. Each test calls
 * InjuryRoller::Roll and reads the counters it raises on the GameManager; they add up, so
 * ResetRoundCounters must come between cases. Where chance matters, the tests seed Random and
 * compare its state or draw the same numbers themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/GameFixture.h"
#include "game/crowd/InjuryRoller.h"

namespace ts::test {

class InjuryRollerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game = &MakeGame();
        GameManager::Progress().EnhacementLevels.fill(0);
        game->ResetRoundCounters();
    }
    GameManager* game = nullptr;
};

TEST_F(InjuryRollerTest, HeadThresholdsDecideBetweenBrainDamageConcussionAndRolls) {
    struct Case {
        float damage;
        int brain, concussions, damageAdded;
        bool rolls;
    };
    // At level 0, 115 is still a concussion and 120 is brain damage, while 80 falls through to the
    // rolls. Damage is cut to a whole number: 90.5 books 90.
    for (const Case& c : {Case{120, 1, 0, 120, false}, Case{100, 0, 1, 100, false}, Case{80, 0, 0, 80, true},
                          Case{115, 0, 1, 115, false}, Case{90.5f, 0, 1, 90, false}}) {
        game->ResetRoundCounters();
        Random::InitState(3);
        InjuryRoller::Roll(*game, ColliderPart::Head, c.damage);
        EXPECT_EQ(game->BrainDamage, c.brain) << c.damage;
        EXPECT_EQ(game->Concussions, c.concussions) << c.damage;
        EXPECT_EQ(game->Damage, c.damageAdded) << c.damage;
        // A knock past a head threshold draws nothing; one that rolls draws at least the four rolls.
        Random::State got = Random::GetState();
        // Seeding again gives the state before any draw; an equal state means Roll drew nothing.
        Random::InitState(3);
        Random::State untouched = Random::GetState();
        EXPECT_EQ(got.s[0] == untouched.s[0] && got.s[3] == untouched.s[3], !c.rolls) << c.damage;
    }
}

TEST_F(InjuryRollerTest, HighBrainDamageLevelFloorsTheThresholdAndRaisesTheCount) {
    GameManager::Progress().EnhacementLevels[5] = 300;
    EXPECT_FLOAT_EQ(InjuryRoller::BrainDamageThreshold(300), 70.f);
    InjuryRoller::Roll(*game, ColliderPart::Head, 71.f);
    // The count is 1 plus a tenth of the level: 1 + 300 / 10 = 31.
    EXPECT_EQ(game->BrainDamage, 31);
    EXPECT_EQ(game->Damage, 71);
}

TEST_F(InjuryRollerTest, RollsBookWhenTheChanceBeatsTheDraw) {
    GameManager::Progress().EnhacementLevels = {10, 25, 0, 99, 0, 0};
    const float damage = 40.f;
    Random::InitState(11);
    int r[4];
    // Draws the four numbers ahead and seeds again, so Roll meets the same ones in the same order:
    // cuts, bruises, ligaments, bones.
    for (int& x : r) x = Random::Range(0, 100);
    Random::InitState(11);
    InjuryRoller::Roll(*game, ColliderPart::LeftLegLower, damage);
    // The level adds a hundredth of itself to the chance: 0.7 * 40 + 0.1 = 28.1 books on draws up
    // to 28, and level 10 makes it 2 cuts.
    EXPECT_EQ(game->Cuts, (0.7f * damage + 0.1f > r[0]) ? 2 : 0);
    EXPECT_EQ(game->Bruises, (damage + 0.25f > r[1]) ? 3 : 0);
    EXPECT_EQ(game->TornLigaments, (0.55f * damage > r[2]) ? 1 : 0);
    EXPECT_EQ(game->BrokenBones, (0.5f * damage + 0.99f > r[3]) ? 10 : 0);
    EXPECT_EQ(game->Damage, 40);
}

TEST_F(InjuryRollerTest, CertainAndImpossibleRolls) {
    InjuryRoller::Roll(*game, ColliderPart::Chest, 250.f);  // every chance capped at 100: all four book
    EXPECT_EQ(game->Cuts, 1);
    EXPECT_EQ(game->Bruises, 1);
    EXPECT_EQ(game->TornLigaments, 1);
    EXPECT_EQ(game->BrokenBones, 1);
    // The broken bone may land on either counter, so only the sum is fixed.
    EXPECT_EQ(game->Ribs + game->Back, 1);
    game->ResetRoundCounters();
    InjuryRoller::Roll(*game, ColliderPart::Chest, 0.3f);  // chances below 1 %: a draw of 0 still books
    // Cutting 0.3 down would give 0, so a knock books at least 1.
    EXPECT_EQ(game->Damage, 1);
}

}  // namespace ts::test
