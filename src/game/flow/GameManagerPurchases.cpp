// What the game state buys for itself (crew size, mountains, offline level) and the offline earnings.
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/core/CurrentGame.h"
#include "game/flow/Archon.h"
#include "game/core/GameManager.h"
#include "game/core/Idle.h"
#include "game/core/TutorialManager.h"
#include "game/ui/AchievementsController.h"
#include "game/ui/UIController.h"

namespace ts {

// The price is that of the member being added: a crew of 4 pays for member 5. A full crew is
// refused even when the call is free, and a refusal changes nothing. A balance equal to the price
// is enough.
bool GameManager::IncreaseStartBods(bool no_cost) {
    if (progress_.StartBods >= kMaxBods) return false;
    int n = progress_.StartBods + 1;
    if (no_cost) {
        progress_.StartBods = n;
    } else {
        double cost = Idle::GetCrowdMemberCost(n);
        if (cost > progress_.Coins) return false;
        AddCoins(-cost, true);
        SaturatingAdd(progress_.StartBods, 1);
    }
    SaveGame();
    AchievementsController::UpdateAchievements();
    return true;
}

bool GameManager::CanAffordMountain(int which) const { return Idle::GetMountainCost(which) <= progress_.Coins; }

// The string holds one character per mountain, '1' for unlocked; an index past its end counts as
// locked.
bool GameManager::IsMountainUnlocked(int which) const {
    return which >= 0 && which < static_cast<int>(progress_.UnlockedMountains.size()) &&
           progress_.UnlockedMountains[static_cast<size_t>(which)] == '1';
}

bool GameManager::BuyMountain(int which, bool no_cost) {
    if (which < 0 || which >= kMountainCount) {
        Log::Warn("BuyMountain: no mountain {}", which);
        return false;
    }
    if (!no_cost) {
        if (!CanAffordMountain(which)) return false;
        AddCoins(-Idle::GetMountainCost(which), true);
    }
    progress_.UnlockedMountains[static_cast<size_t>(which)] = '1';
    SaveGame();
    AchievementsController::UpdateAchievements();
    return true;
}

bool GameManager::CanAffordOffline(int which) const { return Idle::GetOfflineCost(which) <= progress_.Coins; }

bool GameManager::BuyOffline(bool no_cost) {
    if (no_cost) {
        SaturatingAdd(progress_.Income, 1);
    } else {
        // Price and charge both use the level before the purchase, so the level may grow only
        // after AddCoins: at Income 3 the cost for 3 is paid, then Income becomes 4.
        if (!CanAffordOffline(progress_.Income)) return false;
        AddCoins(-Idle::GetOfflineCost(progress_.Income), true);
        SaturatingAdd(progress_.Income, 1);
    }
    SaveGame();
    return true;
}

float GameManager::CalculateOfflineTime() const {
    int64_t delta = Clock::NowLocalTicks() - progress_.LastLoadTime;
    float s = static_cast<float>(static_cast<double>(delta) / Clock::kTicksPerSecond);
    Log::Info("Offline for {} seconds", s);
    // A local clock set back gives a negative span, which counts as no time away; an absence of
    // more than a day counts as one day.
    if (s < 0) return 0;
    if (s > 86400) return 86400;
    return s;
}

// Less than one hour earns nothing. Doubling comes after the fraction is cut: 1.5 hours at a
// reward of 101 give 151, doubled 302, not 303.
double GameManager::CalculateOfflineCoins(bool doubled) const {
    float h = CalculateOfflineTime() / 3600.f;
    if (h < 1) return 0;
    h = std::min(h, 24.f);
    // A whole number of cash, kept in double precision: prices pass 10^50, far beyond any integer type.
    double c = std::trunc(Idle::GetOfflineReward(progress_.Income) * static_cast<double>(h));
    return doubled ? c * 2 : c;
}

void GameManager::ShowOfflineRewards() {
    RewardedCoins = CalculateOfflineCoins(false);
    if (RewardedCoins > 0) {
        // The offer waits in the HUD's dialog; its collect buttons come back through AwardOfflineCoins.
        Log::Info("Offline earnings on offer: {}", RewardedCoins);
        if (ts::UIController* hud = CurrentHud())
            hud->ShowOfflineCoinsRewardDialog(true, RewardedCoins);
    } else {
        TutorialManager::ShowStage(true);
    }
}

void GameManager::AwardOfflineCoins(bool doubled) {
    double c = doubled ? RewardedCoins * 2 : RewardedCoins;
    Log::Info("Offline coins = {}", c);
    // The clock moves before AddCoins because that call saves, so the progress it hands over holds
    // both changes. Clearing RewardedCoins afterwards makes a second collect pay nothing.
    progress_.LastLoadTime = Clock::NowLocalTicks();
    AddCoins(c, true);
    RewardedCoins = 0;
    if (ts::UIController* hud = CurrentHud())
        hud->ShowOfflineCoinsRewardDialog(false, 0);
}

}  // namespace ts
