/*
 * Prices, checks and grants what the player buys in the current game. A cash purchase enters at
 * Buy, which tests the cap, fixes the price, tests the coins and passes both item and price to
 * Grant. An advert purchase goes through RequestAdvert and returns to Buy as a free one, so both
 * meet the same checks. Buy then updates the achievements and redraws the counter and dialogs,
 * which must come after the grant to show the new state.
 */
#include "game/ui/Purchases.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentGame.h"
#include "game/core/GameManager.h"
#include "game/core/Idle.h"
#include "game/ui/AchievementsController.h"
#include "game/ui/Analytics.h"
#include "game/ui/DialogController.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {
// A kind outside this range costs 0 but counts as capped, so Buy refuses it before Grant indexes
// the level arrays with it.
bool ValidKind(int i) { return i >= 0 && i < GameManager::kInjuryKinds; }
}  // namespace

// Maps health 0 to 100 onto 90 to 100: a TotalHealth of 50 gives 95.
float Purchases::HealthRating() { return static_cast<float>(GameManager::Progress().TotalHealth) / 10.f + 90.f; }

double Purchases::Cost(const GameManager& gm, PurchaseItem item) {
    double member = Idle::GetCrowdMemberCost(gm.StartBods());
    switch (item.type) {
        case ePurchaseType::Upgrade: return ValidKind(item.index) ? Idle::GetUpgradeCosts(item.index) : 0;
        case ePurchaseType::Enhancement: return ValidKind(item.index) ? Idle::GetEnhancementCosts(item.index) : 0;
        // Priced for the member about to join, one above the crew size that repairs and boosters
        // are priced by.
        case ePurchaseType::Crowd: return Idle::GetCrowdMemberCost(gm.StartBods() + 1);
        case ePurchaseType::Mountain: return Idle::GetMountainCost(item.index);
        case ePurchaseType::Offline: return Idle::GetOfflineCost(gm.Income());
        // Grows with the damage: at health 75 a repair costs 2 crew members, at 50 it costs 3.
        case ePurchaseType::Repair: return ((100 - GameManager::Progress().TotalHealth) / 25 + 1) * member;
        case ePurchaseType::Booster:
            // Each shot already held adds a tenth: the first costs one crew member's price, the
            // third 1.2 times that.
            return member * static_cast<double>(static_cast<float>(GameManager::Progress().BoosterShots) / 10.f + 1.f);
    }
    return 0;
}

bool Purchases::AtCap(const GameManager& gm, PurchaseItem item) {
    switch (item.type) {
        case ePurchaseType::Upgrade:
        case ePurchaseType::Enhancement: return !ValidKind(item.index);
        case ePurchaseType::Crowd: return gm.StartBods() >= kMaxBods;
        case ePurchaseType::Mountain:
            return item.index < 0 || item.index >= GameManager::kMountainCount || gm.IsMountainUnlocked(item.index);
        case ePurchaseType::Offline: return false;
        // The rating reaches 100 only when TotalHealth does, so even health 99, rated 99.9, can be
        // repaired.
        case ePurchaseType::Repair: return !(HealthRating() < 100);
        case ePurchaseType::Booster: return GameManager::Progress().BoosterShots >= kMaxBoosters;
    }
    // An unlisted type counts as capped, so that the price of 0 Cost gives it never makes it a
    // free purchase.
    return true;
}

bool Purchases::CanAfford(const GameManager& gm, PurchaseItem item) {
    return !AtCap(gm, item) && Cost(gm, item) <= gm.Coins();
}

bool Purchases::Buy(PurchaseItem item, bool no_cost) {
    GameManager* gm = CurrentGame();
    if (!gm || AtCap(*gm, item)) return false;
    // Priced once, before anything changes: a repair or a shot priced after it would charge another amount.
    double cost = no_cost ? 0 : Cost(*gm, item);
    // Coins equal to the price are enough, as in CanAfford.
    if (cost > gm->Coins()) return false;
    Grant(*gm, item, cost);
    AchievementsController::UpdateAchievements();
    RefreshAll();
    return true;
}

// Expects a caller that has already checked the cap and the coins, as Buy does; nothing here
// checks them again.
void Purchases::Grant(GameManager& gm, PurchaseItem item, double cost) {
    // The free flag is worked out from the price, so a price of 0 is granted the same way as an
    // advert's reward.
    bool no_cost = cost <= 0;
    switch (item.type) {
        // These three types pass the flag to the game manager and return, so they never reach the
        // AddCoins and SaveGame below, which serve the other four.
        case ePurchaseType::Crowd: gm.IncreaseStartBods(no_cost); return;
        case ePurchaseType::Offline: gm.BuyOffline(no_cost); return;
        case ePurchaseType::Mountain:
            // A mountain just bought is also selected, which saves, rebuilds the world and
            // refreshes the dialogs.
            if (gm.BuyMountain(item.index, no_cost)) ChooseMountain(item.index);
            return;
        default: break;
    }
    if (cost > 0) gm.AddCoins(-cost, false);
    switch (item.type) {
        case ePurchaseType::Upgrade: SaturatingAdd(GameManager::Progress().RewardLevels[static_cast<size_t>(item.index)], 1); break;
        case ePurchaseType::Enhancement: SaturatingAdd(GameManager::Progress().EnhacementLevels[static_cast<size_t>(item.index)], 1); break;
        case ePurchaseType::Repair: GameManager::Progress().TotalHealth = 100; break;
        case ePurchaseType::Booster: SaturatingAdd(GameManager::Progress().BoosterShots, 1); break;
        default: break;
    }
    gm.SaveGame();
}

void Purchases::BuyWithAdvert(PurchaseItem item, std::function<void(bool)> done) {
    GameManager* gm = CurrentGame();
    if (!gm || AtCap(*gm, item)) {
        // A refusal still answers done, and no advert is requested for something that could not be
        // granted.
        if (done) done(false);
        return;
    }
    // Item and done are captured by value, because the answer may come after this call has
    // returned.
    auto outcome = [item, done](bool watched) {
        Analytics::Send("RewardedByAd " + TypeName(item.type));
        bool granted = false;
        if (watched) {
            // Checked again: the cap may have been reached while the advert played.
            granted = Buy(item, true);
        } else if (UIController* hud = CurrentHud()) {
            hud->ShowAdError(true);
        }
        if (done) done(granted);
    };
    RequestAdvert(outcome);
}

void Purchases::RequestAdvert(std::function<void(bool)> done) {
    // The flag is shared through a pointer because std::function copies the callback: each copy
    // must see that another has answered. If true arrives and then false, the second is dropped.
    auto answered = std::make_shared<bool>(false);
    auto once = [answered, done](bool watched) {
        if (*answered) return;
        *answered = true;
        if (done) done(watched);
    };
    if (RewardedAd)
        RewardedAd(once);
    else
        GameManager::ShowRewardedAd(once);
}

void Purchases::ChooseMountain(int which) {
    GameManager* gm = CurrentGame();
    if (!gm || !gm->IsMountainUnlocked(which)) {
        Log::Warn("ChooseMountain: mountain {} is not unlocked", which);
        return;
    }
    GameManager::Progress().CurrentMountain = which;
    gm->SaveGame();
    // The tunnel already built for the next jump belongs to the old mountain.
    gm->RecreateWorld();
    RefreshAll();
    // Heard only if the mountain is in view; otherwise the wind takes this volume when it next is.
    if (AudioManager* audio = AudioManager::Instance())
        audio->ChangeAudioVolume(eAudio::Wind, AudioManager::WindVolume(which));
}

void Purchases::RefreshAll() {
    if (UIController* hud = CurrentHud()) hud->UpdateCoins();
    DialogController::RefreshAll();
}

// These names go into the analytics events, as in "RewardedByAd Crowd", so changing one changes
// the event sent.
std::string Purchases::TypeName(ePurchaseType type) {
    switch (type) {
        case ePurchaseType::Upgrade: return "Upgrade";
        case ePurchaseType::Enhancement: return "Enhancement";
        case ePurchaseType::Crowd: return "Crowd";
        case ePurchaseType::Mountain: return "Mountain";
        case ePurchaseType::Offline: return "Offline";
        case ePurchaseType::Repair: return "Repair";
        case ePurchaseType::Booster: return "Booster";
    }
    return "Unknown";
}

}  // namespace ts
