/*
 * Turns lifetime statistics into ladder levels. A ladder's stored level gives a threshold, and a
 * statistic that has reached it raises the level by one, which in turn gives the next threshold.
 * UpdateAchievements repeats this check, then announces and saves; UpdateUI runs it before filling
 * the rows, so the list shows levels already raised. The tables here are indexed by eAchievement,
 * so their entries must stay in the enum's order.
 */
#include "game/ui/AchievementsController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/CurrentGame.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {

// The level at which a ladder is complete. The cash ladders stop at 33, so the last goal they set
// is that of level 32; INT_MAX leaves a ladder practically endless.
constexpr std::array<int, AchievementsController::kCount> kMaxLevels{
    33, 33, 100, 16, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
constexpr int kCashSteps = 34;
// What a ladder's level starts at for a new player.
constexpr std::array<int, AchievementsController::kCount> kStartLevels{1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// Level 1 asks for 10^2 = 100 and level 32 for 10^33. A level below 1 gives 0, which a statistic
// of zero already meets, so the next check lifts it.
double CashCost(int level) {
    if (level < 1 || level >= kCashSteps) return 0;
    return std::pow(10.0, level + 1);
}

// Thresholds that are products are computed in 32-bit integers; one that would pass the range saturates
// (it could never be reached anyway).
double Times(int level, int step) {
    // Widened before multiplying, so the clamp sees the true product: level 4,000,000 with step
    // 600 gives 2,400,000,000 and comes back as 2,147,483,647.
    long long v = static_cast<long long>(level) * step;
    return static_cast<double>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// There is no range check, so callers must pass a real ladder, not Max.
int Level(eAchievement a) { return GameManager::Progress().Achievements[static_cast<size_t>(a)]; }

}  // namespace

const std::array<const char*, AchievementsController::kCount> AchievementsController::Names{
    "Lifetime Cash ", "Lifetime Spent Cash ", "Crowd Size ", "Mountains ", "Lifetime Damage ",
    "Lifetime Fall Distance ", "Upgrades ", "Lifetime Jumps ", "Cuts ", "Bruises ", "Torn Ligaments ",
    "Broken Bones ", "Concussions ", "Brain Damage ", "Bonuses "};

const std::array<const char*, AchievementsController::kCount> AchievementsController::Details{
    "Earn %1 lifetime cash", "Spend %1 lifetime cash", "Obtain crowd size of %1", "Unlock %1 mountains",
    "Do %1 damage", "Fall %1", "Get %1 upgrades", "Get %1 lifetime Jumps ", "Get %1 lifetime Cuts ",
    "Get %1 lifetime Bruises ", "Get %1 lifetime Torn Ligaments ", "Get %1 lifetime Broken Bones",
    "Get %1 lifetime Concussions", "Get %1 lifetime Brain Damage", "Obtain %1 bonuses"};

// The goal is worked out from the stored level alone. The range check comes before Level, which
// would otherwise index past the array for Max.
double AchievementsController::GetAchievementCost(eAchievement a) {
    int i = static_cast<int>(a);
    if (i < 0 || i >= kCount) return 0;
    int level = Level(a);
    // A finished ladder answers -1 before any formula is tried; CheckAchievement skips negative
    // goals and GoalText turns them into "Complete".
    if (level >= kMaxLevels[static_cast<size_t>(i)]) return -1;
    switch (a) {
        case eAchievement::Cash:
        case eAchievement::SpentCash: return CashCost(level);
        case eAchievement::CrowdSize:
        // These two goals are one more than the level: a new player's crowd ladder, at level 2,
        // asks for 3 members. Times already returns a double, so adding 1 cannot overflow an
        // integer.
        case eAchievement::MountainUnlocked: return Times(level, 1) + 1;
        case eAchievement::DamageDone: return static_cast<double>(level) * 1000000.0;
        case eAchievement::FallDistance: return static_cast<double>(level) * 500000.0;
        case eAchievement::Upgrades: return Times(level, 4);
        case eAchievement::Jumps: return Times(level, 5);
        case eAchievement::Cuts: return Times(level, 600);
        case eAchievement::Bruises:
        case eAchievement::Ligaments: return Times(level, 500);
        case eAchievement::Bones: return Times(level, 400);
        case eAchievement::Concussions:
        case eAchievement::BrainDamage: return Times(level, 50);
        case eAchievement::Bonuses: return Times(level, 5);
        case eAchievement::Max: break;
    }
    return 0;
}

// Totals come from the saved progress, mountains and upgrades are counted on demand, and crowd
// size comes from the running game. Without a game the crowd counts as 0, so that ladder waits.
double AchievementsController::Statistic(eAchievement a) {
    GameManager* gm = CurrentGame();
    switch (a) {
        case eAchievement::Cash: return GameManager::Progress().TotalCoins;
        case eAchievement::SpentCash: return GameManager::Progress().TotalSpentCoins;
        case eAchievement::CrowdSize: return gm ? gm->StartBods() : 0;
        case eAchievement::MountainUnlocked: return GetUnlockedMountains();
        case eAchievement::DamageDone: return GameManager::Progress().TotalDamage;
        case eAchievement::FallDistance: return GameManager::Progress().TotalFallHeight;
        case eAchievement::Upgrades: return GetTotalUpgrades();
        case eAchievement::Jumps: return GameManager::Progress().TotalJumps;
        case eAchievement::Cuts: return GameManager::Progress().TotalCuts;
        case eAchievement::Bruises: return GameManager::Progress().TotalBruises;
        case eAchievement::Ligaments: return GameManager::Progress().TotalTornLigaments;
        case eAchievement::Bones: return GameManager::Progress().TotalBrokenBones;
        case eAchievement::Concussions: return GameManager::Progress().TotalConcussions;
        case eAchievement::BrainDamage: return GameManager::Progress().TotalBrainDamage;
        case eAchievement::Bonuses: return GameManager::Progress().TotalBonuses;
        case eAchievement::Max: break;
    }
    return 0;
}

// One pass raises a ladder by at most one level. When several rise in the same pass, the one
// latest in enum order stays in LastAchievement. The result is true either way, so callers read
// LastAchievement to learn whether anything rose.
bool AchievementsController::CheckAchievement() {
    for (int k = 0; k < kCount; ++k) {
        auto a = static_cast<eAchievement>(k);
        double t = GetAchievementCost(a);
        if (t >= 0 && t <= Statistic(a)) {
            SaturatingAdd(GameManager::Progress().Achievements[static_cast<size_t>(k)], 1);
            LastAchievement = a;
        }
    }
    return true;
}

void AchievementsController::UpdateAchievements() {
    // A replay repeats a drop already counted.
    if (GameManager* gm = CurrentGame(); gm && gm->Replaying()) return;
    // Max marks "nothing raised"; without this reset an earlier raise would be announced and saved
    // again.
    LastAchievement = eAchievement::Max;
    // Repeated passes let one large gain climb several levels: from level 1, lifetime cash of
    // 1,000,000 meets 100, 1,000, 10,000, 100,000 and 1,000,000 and ends at level 6. A climb of
    // more than a hundred levels continues at the next call.
    for (int i = 0; i < 100; ++i) CheckAchievement();
    if (LastAchievement == eAchievement::Max) return;
    if (UIController* hud = CurrentHud()) hud->ShowAchievementNotification(static_cast<int>(LastAchievement));
    if (GameManager* gm = CurrentGame()) gm->SaveAchievements();
}

// The unlocked mountains are kept as text with one character each, where '1' means unlocked.
int AchievementsController::GetUnlockedMountains() {
    return static_cast<int>(std::count(GameManager::Progress().UnlockedMountains.begin(), GameManager::Progress().UnlockedMountains.end(), '1'));
}

// Level 1 means nothing bought, so each entry adds its level less one: levels 3, 1 and 2 add 3.
// The sum is kept in 64 bits and clamped before it is narrowed.
int AchievementsController::GetTotalUpgrades() {
    long long total = 0;
    for (int level : GameManager::Progress().RewardLevels) total += level - 1;
    for (int level : GameManager::Progress().EnhacementLevels) total += level - 1;
    return static_cast<int>(std::clamp<long long>(total, 0, INT_MAX));
}

int AchievementsController::GetTotalAchievements() {
    long long total = 0;
    for (int i = 0; i < kCount; ++i)
        total += GameManager::Progress().Achievements[static_cast<size_t>(i)] - kStartLevels[static_cast<size_t>(i)];
    // The lower clamp keeps the total at 0 if stored levels lie below the starting ones.
    return static_cast<int>(std::clamp<long long>(total, 0, INT_MAX));
}

std::string AchievementsController::TitleText(eAchievement a) {
    return std::string(Names[static_cast<size_t>(a)]) + std::to_string(Level(a));
}

std::string AchievementsController::GoalText(eAchievement a) {
    double t = GetAchievementCost(a);
    if (t < 0) return "Complete";
    std::string text = Details[static_cast<size_t>(a)];
    std::string value = Utils::NumberToString(t, false);
    // The search resumes after the inserted value, so the loop ends even if that value held the
    // marker itself.
    for (size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + value.size()))
        text.replace(at, 2, value);
    return text;
}

// A row's position in the list picks its ladder, so row 0 is Cash. An expired row, a missing child
// or a child without a label is passed over and the remaining rows are still filled.
void AchievementsController::UpdateUI() {
    UpdateAchievements();
    // At most one row per ladder, however many rows the list was given.
    size_t rows = std::min(Objects.size(), static_cast<size_t>(kCount));
    for (size_t i = 0; i < rows; ++i) {
        GameObject* row = Objects[i].Get();
        if (!row) continue;
        auto a = static_cast<eAchievement>(i);
        Transform* title = row->transform().GetChild(0);
        Transform* goal = row->transform().GetChild(1);
        if (Label* l = title ? title->gameObject().Get<Label>() : nullptr) l->SetText(TitleText(a));
        if (Label* l = goal ? goal->gameObject().Get<Label>() : nullptr) l->SetText(GoalText(a));
    }
}

}  // namespace ts
