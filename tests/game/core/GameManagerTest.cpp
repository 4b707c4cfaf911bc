/*
 * Takes the game manager through rounds, purchases and time away, and compares its counters and
 * the saved progress with worked numbers. A round runs through StartGame, StartDrop, GameOver and
 * NextRound; figures gathered during a drop sit on the manager and are added to the lifetime
 * totals in Progress when the drop ends. MakeGame has to come first in tests that use the manager,
 * and several then set coins, crew size or progress directly to reach the case they need. The bone
 * table is a plain function and is tested without a game.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "engine/audio/AudioListener.h"
#include "game/core/Idle.h"

using namespace ts;
using ts::test::GameFixture;

class GameManagerTest : public GameFixture {};

TEST_F(GameManagerTest, CoinsCreditAndChargeKeepTheLifetimeTotals) {
    GameManager& gm = MakeGame();
    EXPECT_EQ(gm.Coins(), 100);  // a new player
    gm.AddCoins(50, false);
    gm.AddCoins(-30, false);
    gm.AddCoins(0, false);
    EXPECT_EQ(gm.Coins(), 120);
    // Credits and charges are kept in separate totals, with charges as positive numbers: 100 + 50
    // - 30 leaves 120 coins, 50 earned and 30 spent. The starting 100 is not counted as earned.
    EXPECT_EQ(GameManager::Progress().TotalCoins, 50);
    EXPECT_EQ(GameManager::Progress().TotalSpentCoins, 30);
}

TEST_F(GameManagerTest, BrokenBonesAreCountedOncePerBoneOverADrop) {
    GameManager& gm = MakeGame();
    gm.StartGame();
    gm.StartDrop({});
    gm.AddBrokenBones(ColliderPart::Chest, 3);
    EXPECT_EQ(gm.BrokenBones, 3);
    // A chest fracture is drawn at random as ribs or back, so only their sum is certain.
    EXPECT_EQ(gm.Ribs + gm.Back, 3);
    EXPECT_EQ(GameManager::Progress().TotalRibs + GameManager::Progress().TotalBack, 0);  // lifetime grows when the drop ends
    gm.AddCuts(ColliderPart::Head, 2);
    EXPECT_EQ(gm.Cuts, 2);
    EXPECT_EQ(gm.Head + gm.Neck, 0);
    // A part outside the body still counts the fracture but books no bone.
    gm.AddBrokenBones(static_cast<ColliderPart>(42), 1);
    EXPECT_EQ(gm.BrokenBones, 4);
    gm.GameOver(false);
    // Three fractures were booked to a bone and one was not, so the bone totals reach 3 while the
    // fracture total is 4.
    EXPECT_EQ(GameManager::Progress().TotalRibs + GameManager::Progress().TotalBack, 3);
    EXPECT_EQ(GameManager::Progress().TotalBrokenBones, 4);
    EXPECT_EQ(GameManager::Progress().TotalCuts, 2);
}

TEST_F(GameManagerTest, BoneTableFollowsTheDraw) {
    // Rows sit on both sides of the limits: for the head a draw of 70 is still the head and 71 the
    // neck, while the other parts tested on both sides change after 50.
    const struct { ColliderPart part; int r; eBone bone; } rows[] = {
        {ColliderPart::Head, 70, eBone::Head},       {ColliderPart::Head, 71, eBone::Neck},
        {ColliderPart::Chest, 50, eBone::Ribs},      {ColliderPart::Chest, 51, eBone::Back},
        {ColliderPart::LeftArmLower, 0, eBone::LeftArm}, {ColliderPart::LeftArmLower, 99, eBone::LeftHand},
        {ColliderPart::RightArmUpper, 51, eBone::RightShoulder}, {ColliderPart::LeftLegLower, 51, eBone::LeftFoot},
        {ColliderPart::RightLegUpper, 51, eBone::RightHip}, {ColliderPart::RightLegLower, 10, eBone::RightLeg},
    };
    for (auto row : rows) EXPECT_EQ(BoneForPart(row.part, row.r), row.bone) << static_cast<int>(row.part) << " r=" << row.r;
}

TEST_F(GameManagerTest, NewCrewIsJackAndJillThenFixedThenRandomColours) {
    // The name source is static, so it is set before the game creates its crew and cleared at the
    // end to keep it out of later tests.
    GameManager::RandomName = [] { return std::string("Name"); };
    GameManager& gm = MakeGame();
    (void)gm;
    EXPECT_EQ(GameManager::Progress().CharNames[0], "Jack");
    EXPECT_EQ(GameManager::Progress().CharNames[1], "Jill");
    EXPECT_EQ(GameManager::Progress().CharNames[2], "Name");
    EXPECT_EQ(GameManager::Progress().CharNames[99], "Name");
    EXPECT_EQ(GameManager::Progress().CharColours[0], 0x9696FF);
    EXPECT_EQ(GameManager::Progress().CharColours[4], 0x32C8C8);
    for (int i = 5; i < 100; ++i) {
        // Colours are packed as red, green and blue bytes; 0x9696FF is 150, 150, 255. From the
        // sixth member on they are random, and no channel may reach 255.
        int c = GameManager::Progress().CharColours[static_cast<size_t>(i)];
        EXPECT_NE((c >> 16) & 255, 255);
        EXPECT_NE((c >> 8) & 255, 255);
        EXPECT_NE(c & 255, 255);
    }
    GameManager::RandomName = nullptr;
}

TEST_F(GameManagerTest, SoundSwitchMutesThroughTheListener) {
    GameManager& gm = MakeGame();
    gm.SetAudioOn(false);
    EXPECT_EQ(AudioListener::volume(), 0.f);
    gm.SetAudioOn(true);
    EXPECT_EQ(AudioListener::volume(), 1.f);
}

TEST_F(GameManagerTest, RoundStatesFollowTheFlow) {
    GameManager& gm = MakeGame();
    // Both flags are compared together because neither is enough alone: game over is true in town,
    // while waiting for launch and after the round.
    auto state = [&] { return std::pair{gm.IsGameOver(), gm.IsWaiting()}; };
    EXPECT_EQ(state(), std::pair(true, false));  // in town
    gm.StartGame();
    EXPECT_EQ(state(), std::pair(true, true));  // waiting for launch
    EXPECT_TRUE(gm.WorldBuilt());
    gm.StartDrop({0, 0, 5});
    EXPECT_EQ(state(), std::pair(false, false));  // dropping
    gm.AddDamage(40);
    gm.GameOver(false);
    EXPECT_EQ(state(), std::pair(true, false));  // round over
    EXPECT_FALSE(gm.WorldBuilt());
    EXPECT_EQ(GameManager::Progress().TotalJumps, 1);
    EXPECT_EQ(GameManager::Progress().TotalJumpers, 2);
    EXPECT_EQ(GameManager::Progress().TotalDamage, 40);
    double health = GameManager::Progress().TotalHealth;
    gm.GameOver(false);  // a second end of the same drop changes nothing
    EXPECT_EQ(GameManager::Progress().TotalJumps, 1);
    EXPECT_EQ(GameManager::Progress().TotalHealth, health);
    gm.NextRound();
    EXPECT_TRUE(gm.WorldBuilt());  // the next level is built while in town
    EXPECT_EQ(gm.Damage, 0);
    EXPECT_EQ(state(), std::pair(true, false));
}

TEST_F(GameManagerTest, OnlyJumpsAfterTheFirstRequestAnAdvert) {
    GameManager& gm = MakeGame();
    EXPECT_EQ(gm.DropCountTotal(), 0);
    gm.GotoMountainJump();
    gm.GotoMountainJump();
    EXPECT_EQ(gm.DropCountTotal(), 2);
}

TEST_F(GameManagerTest, HealthWearsDownPerDropAndCostsAMemberWhenItRunsOut) {
    GameManager& gm = MakeGame();
    gm.SetStartBods(5);
    // One complete round, back to town at the end, so that it can be repeated.
    auto drop = [&] {
        gm.StartGame();
        gm.StartDrop({});
        gm.GameOver(false);
        gm.NextRound();
    };
    // A drop on the first mountain costs 10 health, so nine leave 10 of 100. The tenth uses up the
    // rest, which takes one member and fills health again.
    for (int i = 0; i < 9; ++i) drop();
    EXPECT_EQ(gm.StartBods(), 5);
    EXPECT_DOUBLE_EQ(GameManager::Progress().TotalHealth, 10);
    drop();  // the tenth drop on the first mountain
    EXPECT_EQ(gm.StartBods(), 4);
    EXPECT_DOUBLE_EQ(GameManager::Progress().TotalHealth, 100);

    EXPECT_FLOAT_EQ(GameManager::DropHealthCost(15), 17.5f);
    EXPECT_FLOAT_EQ(GameManager::DropHealthCost(40), 20.f);
    GameManager::Progress().CurrentMountain = 15;
    // A booster shot halves the cost of one drop and is used up by it: mountain 15 costs 17.5, so
    // 8.75 is taken from 100.
    GameManager::Progress().BoosterShots = 1;
    drop();
    EXPECT_DOUBLE_EQ(GameManager::Progress().TotalHealth, 100 - 8.75);
    EXPECT_EQ(GameManager::Progress().BoosterShots, 0);
}

TEST_F(GameManagerTest, ACrewOfOneNeverShrinks) {
    GameManager& gm = MakeGame();
    gm.SetStartBods(1);
    // Health is set almost to nothing so that this one update runs it out; the last member stays
    // and health is still refilled.
    GameManager::Progress().TotalHealth = 1;
    gm.UpdateHealth();
    EXPECT_EQ(gm.StartBods(), 1);
    EXPECT_EQ(GameManager::Progress().TotalHealth, 100);
}

TEST_F(GameManagerTest, FieldOfViewFollowsTheScreenShape) {
    GameManager& gm = MakeGame();
    EXPECT_EQ(gm.CameraFOV(), 71.f);  // portrait at start
    Platform::SetScreenSize(1280, 720);
    // The new screen shape is picked up during a frame, so the field of view is read after one has
    // run.
    scene->Frame(1.f / 60.f);
    EXPECT_EQ(gm.CameraFOV(), 61.f);
    Platform::SetScreenSize(720, 1280);
    scene->Frame(1.f / 60.f);
    EXPECT_EQ(gm.CameraFOV(), 71.f);
}

TEST_F(GameManagerTest, PurchasesChargeOnlyWhatCanBeAfforded) {
    GameManager& gm = MakeGame();
    gm.SetCoins(100);
    EXPECT_FALSE(gm.IncreaseStartBods(false));  // 153.6 is too much
    EXPECT_EQ(gm.StartBods(), 2);
    EXPECT_EQ(gm.Coins(), 100);
    gm.SetCoins(400);
    EXPECT_TRUE(gm.IncreaseStartBods(false));
    EXPECT_EQ(gm.StartBods(), 3);
    EXPECT_DOUBLE_EQ(gm.Coins(), 400 - Idle::GetCrowdMemberCost(3));
    // 100 is the largest crew, and even a free increase is refused there.
    gm.SetStartBods(100);
    EXPECT_FALSE(gm.IncreaseStartBods(true));

    gm.SetCoins(1999);
    EXPECT_FALSE(gm.BuyMountain(1, false));
    EXPECT_FALSE(gm.IsMountainUnlocked(1));
    // True makes the purchase free, which is why 1999 coins, too few a moment ago, now unlock the
    // mountain and are still all there at the end of the test.
    EXPECT_TRUE(gm.BuyMountain(1, true));
    EXPECT_TRUE(gm.IsMountainUnlocked(1));
    EXPECT_FALSE(gm.BuyMountain(16, true));  // not a mountain

    int income = gm.Income();
    EXPECT_TRUE(gm.BuyOffline(true));
    EXPECT_EQ(gm.Income(), income + 1);
    EXPECT_EQ(gm.Coins(), 1999);
}

TEST_F(GameManagerTest, OfflineEarningsNeedAnHourAndStopAtADay) {
    GameManager& gm = MakeGame();
    gm.SetIncome(1);
    // Income level 1 earns 176.875 an hour, rounded down at the end: one hour gives 176 and 24
    // hours 4245. 59 minutes is under the minimum, 30 hours is cut to 24, and a last visit in the
    // future gives nothing.
    const struct { double hours; double coins; } rows[] = {
        {59.0 / 60, 0}, {1, 176}, {24, 4245}, {30, 4245}, {-5, 0}};
    for (auto row : rows) {
        GameManager::Progress().LastLoadTime = now - static_cast<int64_t>(row.hours * 3600 * Clock::kTicksPerSecond);
        EXPECT_EQ(gm.CalculateOfflineCoins(false), row.coins) << row.hours << " h";
        // Doubling comes after rounding: one hour pays 2 × 176 = 352, not the 353 that doubling
        // 176.875 first would give.
        EXPECT_EQ(gm.CalculateOfflineCoins(true), 2 * row.coins) << row.hours << " h";
    }
    // Far up the levels the whole number is kept without any integer cap.
    gm.SetIncome(400);
    GameManager::Progress().LastLoadTime = now - 24LL * 3600 * Clock::kTicksPerSecond;
    // Far beyond what a 64-bit integer can hold, so the sum has to stay a double throughout.
    EXPECT_GT(gm.CalculateOfflineCoins(false), 1e50);
}

TEST_F(GameManagerTest, CollectingOfflineEarningsPaysAndRestartsTheClock) {
    GameManager& gm = MakeGame();
    GameManager::Progress().LastLoadTime = now - 2LL * 3600 * Clock::kTicksPerSecond;
    gm.ShowOfflineRewards();
    double offer = gm.RewardedCoins;
    // Two hours at 176.875 are 353.75, rounded down to 353.
    EXPECT_EQ(offer, 353);
    double coins = gm.Coins();
    gm.AwardOfflineCoins(true);
    EXPECT_EQ(gm.Coins(), coins + 2 * offer);
    // Collecting moves the last visit to now, so the same hours cannot be paid out twice.
    EXPECT_EQ(GameManager::Progress().LastLoadTime, now);
    EXPECT_EQ(gm.CalculateOfflineCoins(false), 0);
}
