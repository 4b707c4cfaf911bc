/*
 * Computes prices and payouts as exponential curves over a level, a count or an index. The injury
 * rewards and the upgrade and enhancement costs read their current levels from the shared progress
 * record, while the other formulas depend on their argument alone. Nothing here changes state, so
 * paying or charging the amount is up to the caller. Curves passed through FiniteAmount are those
 * whose power can outgrow a double.
 */
#include "game/core/Idle.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameManager.h"
#include "game/core/Saturating.h"

namespace ts {

namespace {
// The tuned ratios are single-precision constants; widening them is part of the formula.
constexpr double kLevelRatio = static_cast<double>(1.21f);
constexpr double kCrowdRatio = static_cast<double>(1.6f);
constexpr double kOfflineCostRatio = static_cast<double>(1.35f);
constexpr double kOfflineRewardRatio = static_cast<double>(1.33f);

// Clamps to a valid table index, so 7 is priced as kind 5 and -1 as kind 0. GetInjuryReward
// instead pays 0 for an unknown kind.
int KindIndex(int which) { return std::clamp(which, 0, 5); }
}  // namespace

namespace {
// Per injury kind: the level divisor, the base and its cap, all single precision as tuned.
struct RewardCurve {
    float divisor, add, cap;
};
constexpr RewardCurve kCurves[6] = {{10000.f, 1.1f, 1.5f},  {10000.f, 1.125f, 1.5f}, {10000.f, 1.15f, 1.5f},
                                    {10000.f, 1.2f, 1.5f},  {50000.f, 1.3f, 1.5f},   {50000.f, 1.35f, 1.52f}};
}  // namespace

double Idle::GetCashRewardCuts(int count) { return GetInjuryReward(0, count); }
double Idle::GetCashRewardBruises(int count) { return GetInjuryReward(1, count); }
double Idle::GetCashRewardLigaments(int count) { return GetInjuryReward(2, count); }
double Idle::GetCashRewardBones(int count) { return GetInjuryReward(3, count); }
double Idle::GetCashRewardConcussions(int count) { return GetInjuryReward(4, count); }
double Idle::GetCashRewardBrainDamage(int count) { return GetInjuryReward(5, count); }

// The level raises both the base, up to its cap, and the exponent. Three cuts at level 1 give a
// base of 1.1001 and pay about 6.6; the base for cuts reaches its cap of 1.5 at level 4000.
double Idle::GetInjuryReward(int kind, int count) {
    if (kind < 0 || kind > 5) return 0;
    const RewardCurve& c = kCurves[kind];
    int level = GameManager::Progress().RewardLevels[static_cast<size_t>(kind)];
    float b = std::min(static_cast<float>(level) / c.divisor + c.add, c.cap);
    return FiniteAmount(std::pow(static_cast<double>(b), static_cast<double>(level)) * count * 2.0);
}

double Idle::GetUpgradeCosts(int which) {
    int k = KindIndex(which);
    return FiniteAmount(std::pow(kLevelRatio, GameManager::Progress().RewardLevels[k]) * RewardUpgradeBaseCosts[k]);
}

double Idle::GetEnhancementCosts(int which) {
    int k = KindIndex(which);
    return FiniteAmount(std::pow(kLevelRatio, GameManager::Progress().EnhacementLevels[k]) * EnhancementBaseCosts[k]);
}

// For a count of 2 the factor is 60 and the cost 2.56 * 60, about 153.6.
double Idle::GetCrowdMemberCost(int count) {
    int factor = 20 * count + 20;  // 32-bit integer, as tuned
    return std::pow(kCrowdRatio, count) * factor;
}

double Idle::GetMountainCost(int which) { return std::pow(10.0, which + 2) + 1000.0; }

double Idle::GetOfflineCost(int which) { return FiniteAmount(std::pow(kOfflineCostRatio, which + 1) * 100.0); }

double Idle::GetOfflineReward(int which) { return FiniteAmount(std::pow(kOfflineRewardRatio, which + 1) * 100.0); }

// Quadratic up to index 10, which pays 121000, then exponential: index 11 pays about 147789.
double Idle::GetCashReward(int which) {
    if (which <= 10) {
        int n = which + 1;
        return static_cast<double>(n * n * 1000);
    }
    return FiniteAmount(std::pow(1.5, which + 7) * 100.0);
}

}  // namespace ts
