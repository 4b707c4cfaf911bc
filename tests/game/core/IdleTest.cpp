/*
 * Checks the price and payout formulas of Idle against fixed figures, then checks how injury
 * rewards scale with the count and the upgrade level. The reward formulas read their levels from
 * the shared GameManager::Progress(), so both tests call ResetClassState first. Without that, a
 * level left behind by one test would change the figures of the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/GameManager.h"
#include "game/core/Idle.h"

using namespace ts;

namespace {
struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture; each one runs in the
    // loop, after the reset.
    double (*f)();
    double expected;
};
}  // namespace

TEST(IdleTest, PricesAndPayoutsMatchTheTunedFigures) {
    GameManager::ResetClassState();
    const Case cases[] = {
        {"2nd crew member", [] { return Idle::GetCrowdMemberCost(2); }, 153.60000457763675},
        {"3rd crew member", [] { return Idle::GetCrowdMemberCost(3); }, 327.6800146484377},
        {"mountain 0", [] { return Idle::GetMountainCost(0); }, 1100},
        {"mountain 1", [] { return Idle::GetMountainCost(1); }, 2000},
        {"mountain 15", [] { return Idle::GetMountainCost(15); }, 1e17 + 1000},
        {"offline level 1 cost", [] { return Idle::GetOfflineCost(1); }, 182.2500064373017},
        {"offline level 1 reward", [] { return Idle::GetOfflineReward(1); }, 176.89001141548175},
        {"1st free cash", [] { return Idle::GetCashReward(0); }, 1000},
        {"2nd free cash", [] { return Idle::GetCashReward(1); }, 4000},
        {"11th free cash", [] { return Idle::GetCashReward(10); }, 121000},
        {"12th free cash", [] { return Idle::GetCashReward(11); }, std::pow(1.5, 18) * 100},
        {"cut upgrade at 1", [] { return Idle::GetUpgradeCosts(0); }, 12.100000381469727},
        {"brain upgrade at 1", [] { return Idle::GetUpgradeCosts(5); }, 6050.000190734863},
        {"cut enhancement at 1", [] { return Idle::GetEnhancementCosts(0); }, 121.00000381469727},
        {"one cut at 1", [] { return Idle::GetCashRewardCuts(1); }, 2.200200080871582},
        {"one bone at 1", [] { return Idle::GetCashRewardBones(1); }, 2.400200128555298},
        {"one brain damage at 1", [] { return Idle::GetCashRewardBrainDamage(1); }, 2.700040102005005},
    };
    // The comparison allows four units in the last place. Near 1e17 one unit is 16, so the 1000
    // added in the mountain 15 row is still checked.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.f(), c.expected) << c.what;
    // The rows up to index 10 fit 1000 * (n + 1)^2, which would give 144000 here; index 11 is past
    // the switch to powers of 1.5.
    EXPECT_NEAR(Idle::GetCashReward(11), 147789.19, 0.01);
}

TEST(IdleTest, RewardGrowsWithCountAndUpgradeLevel) {
    GameManager::ResetClassState();
    for (int kind = 0; kind < 6; ++kind) {
        double one = Idle::GetInjuryReward(kind, 1);
        EXPECT_DOUBLE_EQ(Idle::GetInjuryReward(kind, 3), 3 * one) << kind;
        // The level stays raised after the pass, and the cut check below the loop relies on kind 0
        // being at level 2.
        GameManager::Progress().RewardLevels[static_cast<size_t>(kind)] = 2;
        EXPECT_GT(Idle::GetInjuryReward(kind, 1), one) << kind;
    }
    // Level 2 cut: base 2/10000 + 1.1 in single precision, squared, doubled.
    float b = 2.f / 10000.f + 1.1f;
    // 1.1002 squared and doubled is about 2.42088. The base must be rounded to float before it is
    // widened, or the result differs by more than the comparison allows.
    EXPECT_DOUBLE_EQ(Idle::GetCashRewardCuts(1), std::pow(static_cast<double>(b), 2) * 2);
}
