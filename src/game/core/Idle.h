#pragma once
// Every price and payout of the game. Ratios kept in single precision are widened to double before the
// power is taken, exactly as the balance was tuned.
#include <array>

namespace ts {

class Idle {
public:
    static constexpr std::array<double, 6> RewardUpgradeBaseCosts{10, 100, 500, 1000, 2000, 5000};
    static constexpr std::array<double, 6> EnhancementBaseCosts{100, 500, 1000, 2000, 3000, 4000};

    static double GetCashRewardCuts(int count);
    static double GetCashRewardBruises(int count);
    static double GetCashRewardLigaments(int count);
    static double GetCashRewardBones(int count);
    static double GetCashRewardConcussions(int count);
    static double GetCashRewardBrainDamage(int count);
    // Reward for count injuries of kind 0..5 (cuts .. brain damage).
    static double GetInjuryReward(int kind, int count);

    static double GetUpgradeCosts(int which);
    static double GetEnhancementCosts(int which);
    static double GetCrowdMemberCost(int count);
    static double GetMountainCost(int which);
    static double GetOfflineCost(int which);
    static double GetOfflineReward(int which);
    // Free cash for the (which + 1)-th advert watched.
    static double GetCashReward(int which);
};

}  // namespace ts
