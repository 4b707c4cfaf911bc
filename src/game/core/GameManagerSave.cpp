// Saving to and loading from the preferences store, key by key. A stored value outside its range would
// crash or corrupt the game, so it is treated like a missing one and logged.
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/CurrentGame.h"
#include "game/core/GameManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Archon.h"
#include "game/core/PoolsManager.h"
#include "game/ui/UIController.h"
#include "game/core/Serialise.h"
#include "game/core/TutorialManager.h"

namespace ts {

namespace {

// These names are the keys in the stored save, and each table shares its index order with the
// matching field function below. Renaming a key orphans the value players already have, and
// reordering one side alone swaps values between injury kinds.
const char* const kEarnt[] = {"EarntCuts", "EarntBruises", "EarntTornLigaments", "EarntBrokenBones",
                              "EarntConcussions", "EarntBrainDamage"};
const char* const kLevel[] = {"LevelCuts", "LevelBruises", "LevelTornLigaments", "LevelBrokenBones",
                              "LevelConcussions", "LevelBrainDamage"};
const char* const kTotals[] = {"TotalCuts", "TotalBruises", "TotalTornLigaments", "TotalBrokenBones",
                               "TotalConcussions", "TotalBrainDamage"};

// Maps an injury kind to its class-wide field, so saving and loading can loop over the kinds. The
// index is not checked and must be 0 to 5; the same holds for LevelField and TotalField.
double* EarntField(int i) {
    double* f[] = {&GameManager::EarntCuts, &GameManager::EarntBruises, &GameManager::EarntTornLigaments,
                   &GameManager::EarntBrokenBones, &GameManager::EarntConcussions, &GameManager::EarntBrainDamage};
    return f[i];
}
int* LevelField(int i) {
    int* f[] = {&GameManager::LevelCuts, &GameManager::LevelBruises, &GameManager::LevelTornLigaments,
                &GameManager::LevelBrokenBones, &GameManager::LevelConcussions, &GameManager::LevelBrainDamage};
    return f[i];
}
int* TotalField(int i) {
    int* f[] = {&GameManager::TotalCuts, &GameManager::TotalBruises, &GameManager::TotalTornLigaments,
                &GameManager::TotalBrokenBones, &GameManager::TotalConcussions, &GameManager::TotalBrainDamage};
    return f[i];
}

// Key("cn", 3) gives "cn3"; numbering starts at 0.
std::string Key(const char* prefix, int i) { return prefix + std::to_string(i); }

// An int that must lie in [lo, hi]; anything else counts as absent.
int LoadChecked(const std::string& key, int fallback, int lo, int hi) {
    // The fallback serves both a missing key and a value out of range, and is not itself checked,
    // so callers must pass one that lies within the limits. A stored "StartBods" of 0, for
    // example, is below its minimum of 1, gets logged and loads as 2.
    int v = Serialise::LoadInt(key, fallback);
    if (v < lo || v > hi) {
        Log::Warn("save: \"{}\" = {} is out of range {}..{}; using {}", key, v, lo, hi, fallback);
        return fallback;
    }
    return v;
}

// As an upper limit this refuses nothing, so checks that use it with a lower limit of 0 reject
// only negative numbers.
constexpr int kIntMax = 2147483647;

// The string holds one digit per mountain. A wrong length or a character other than 0 and 1
// discards it whole and restores the default; no digits are salvaged from a damaged string.
void LoadMountains() {
    std::string m;
    Serialise::LoadStringBuilder("UnlockedMountains", m, GameManager::kAllLockedButFirst);
    bool ok = m.size() == static_cast<size_t>(GameManager::kMountainCount) &&
              m.find_first_not_of("01") == std::string::npos;
    if (!ok) {
        Log::Warn("save: \"UnlockedMountains\" = \"{}\" is not 16 digits of 0 and 1; using the default", m);
        m = GameManager::kAllLockedButFirst;
    }
    GameManager::UnlockedMountains = m;
}

// Shared by the full, the reduced and the achievements-only save, so the three cannot drift apart
// in their key names.
void SaveAchievementKeys() {
    for (int i = 0; i < GameManager::kAchievementCount; ++i)
        Serialise::SaveInt(Key("Ach", i), GameManager::Achievements[static_cast<size_t>(i)]);
}

// The upgrade, enhancement and achievement levels: part of both the full and the reduced save.
void SaveLevels() {
    // The key spellings "RewardsLevel" and "EnhacementLevels" are repeated in LoadGame. Changing
    // one side alone would make the stored levels read as missing and fall back to 1.
    for (int i = 0; i < GameManager::kInjuryKinds; ++i)
        Serialise::SaveInt(Key("RewardsLevel", i), GameManager::RewardLevels[static_cast<size_t>(i)]);
    for (int i = 0; i < GameManager::kInjuryKinds; ++i)
        Serialise::SaveInt(Key("EnhacementLevels", i), GameManager::EnhacementLevels[static_cast<size_t>(i)]);
    SaveAchievementKeys();
}

}  // namespace

// Writes the full progress under the same keys LoadGame reads; a new field needs a line in both.
// The batch is a named local, so it lives until the function returns and spans all the writes.
void GameManager::SaveGame() {
    PrefsBatch batch(Serialise::Store());
    Serialise::SaveInt("Level", _Level);
    Serialise::SaveDouble("Coins", _Coins);
    Serialise::SaveInt("Income", _Income);
    Serialise::SaveInt("StartBods", _StartBods);
    Serialise::SaveBool("AudioOn", _AudioOn);
    Serialise::SaveBool("BloodOn", _BloodOn);
    // A negative time is stored as 0, because the cast would turn it into a huge unsigned number,
    // which LoadGame would then take for an invalid time and replace with the present.
    Serialise::SaveULong("LLT", static_cast<uint64_t>(LastLoadTime < 0 ? 0 : LastLoadTime));
    for (int i = 0; i < kInjuryKinds; ++i) Serialise::SaveInt(kLevel[i], *LevelField(i));
    for (int i = 0; i < kInjuryKinds; ++i) Serialise::SaveDouble(kEarnt[i], *EarntField(i));
    Serialise::SaveDouble("PlayedSeconds", PlayedSeconds);
    Serialise::SaveDouble("TotalCoins", TotalCoins);
    Serialise::SaveDouble("TotalSpentCoins", TotalSpentCoins);
    for (int i = 0; i < kInjuryKinds; ++i) Serialise::SaveInt(kTotals[i], *TotalField(i));
    for (int b = 0; b < kBoneCount; ++b)
        Serialise::SaveInt(std::string("Total") + kBoneNames[static_cast<size_t>(b)], TotalBone(static_cast<eBone>(b)));
    Serialise::SaveInt("TotalFallHeight", TotalFallHeight);
    Serialise::SaveInt("TotalDamage", TotalDamage);
    Serialise::SaveInt("TotalJumps", TotalJumps);
    Serialise::SaveInt("TotalJumpers", TotalJumpers);
    Serialise::SaveInt("TotalBonuses", TotalBonuses);
    Serialise::SaveInt("BoosterShots", BoosterShots);
    Serialise::SaveDouble("TotalHealth", TotalHealth);
    Serialise::SaveInt("CurrentMountain", CurrentMountain);
    Serialise::SaveString("UnlockedMountains", UnlockedMountains);
    SaveLevels();
    // All slots are written, not just the StartBods in use, since LoadGame reads the whole range
    // back.
    for (int i = 0; i < kMaxBods; ++i) {
        Serialise::SaveString(Key("cn", i), CharNames[static_cast<size_t>(i)]);
        Serialise::SaveInt(Key("cc", i), CharColours[static_cast<size_t>(i)]);
    }
    Serialise::SaveInt("PurchaseLevel", PurchaseLevel);
    Serialise::SaveInt("ReviewTryCount", ReviewTryCount);
}

// Covers only money, levels, achievements and the purchase level. Crew, mountain, health and
// lifetime totals keep whatever the last full save stored, so changes to those need SaveGame.
void GameManager::SaveMinGame() {
    PrefsBatch batch(Serialise::Store());
    Serialise::SaveDouble("Coins", _Coins);
    Serialise::SaveDouble("TotalCoins", TotalCoins);
    Serialise::SaveDouble("TotalSpentCoins", TotalSpentCoins);
    SaveLevels();
    Serialise::SaveInt("PurchaseLevel", PurchaseLevel);
}

void GameManager::SaveAchievements() {
    PrefsBatch batch(Serialise::Store());
    SaveAchievementKeys();
}

// Each value is loaded with the default a new player starts with, so an empty store gives a
// complete fresh game: 100 coins, two crew members, full health and the first mountain. The HUD
// refresh stays last so that it draws loaded values.
void GameManager::LoadGame() {
    Serialise::LoadBool("AudioOn", _AudioOn, true);
    Serialise::LoadBool("BloodOn", _BloodOn, true);
    _Level = LoadChecked("Level", 1, 0, kIntMax);
    Serialise::LoadDouble("Coins", _Coins, 100);
    _Income = LoadChecked("Income", 1, 0, kIntMax);
    _StartBods = LoadChecked("StartBods", 2, 1, kMaxBods);
    for (int i = 0; i < kInjuryKinds; ++i) *LevelField(i) = LoadChecked(kLevel[i], 1, 0, kIntMax);
    for (int i = 0; i < kInjuryKinds; ++i) Serialise::LoadDouble(kEarnt[i], *EarntField(i), 0);
    Serialise::LoadDouble("PlayedSeconds", PlayedSeconds, 0);
    Serialise::LoadDouble("TotalCoins", TotalCoins, 0);
    Serialise::LoadDouble("TotalSpentCoins", TotalSpentCoins, 0);
    for (int i = 0; i < kInjuryKinds; ++i) Serialise::LoadInt(kTotals[i], *TotalField(i), 0);
    for (int b = 0; b < kBoneCount; ++b)
        Serialise::LoadInt(std::string("Total") + kBoneNames[static_cast<size_t>(b)], TotalBone(static_cast<eBone>(b)), 0);
    Serialise::LoadInt("TotalFallHeight", TotalFallHeight, 0);
    Serialise::LoadInt("TotalDamage", TotalDamage, 0);
    Serialise::LoadInt("TotalJumps", TotalJumps, 0);
    Serialise::LoadInt("TotalJumpers", TotalJumpers, 0);
    BoosterShots = LoadChecked("BoosterShots", 0, 0, kIntMax);
    Serialise::LoadInt("TotalBonuses", TotalBonuses, 0);
    Serialise::LoadDouble("TotalHealth", TotalHealth, 100);
    // The upper limit is the last valid index, not the number of mountains.
    CurrentMountain = LoadChecked("CurrentMountain", 0, 0, kMountainCount - 1);
    LoadMountains();
    for (int i = 0; i < kInjuryKinds; ++i)
        RewardLevels[static_cast<size_t>(i)] = LoadChecked(Key("RewardsLevel", i), 1, 0, kIntMax);
    for (int i = 0; i < kInjuryKinds; ++i)
        EnhacementLevels[static_cast<size_t>(i)] = LoadChecked(Key("EnhacementLevels", i), 1, 0, kIntMax);
    for (int i = 0; i < kAchievementCount; ++i) {
        auto& a = Achievements[static_cast<size_t>(i)];
        // The fallback is the value already in the array, so a missing or refused key leaves that
        // achievement as it was instead of setting a fixed default.
        a = LoadChecked(Key("Ach", i), a, 0, kIntMax);
    }
    PurchaseLevel = LoadChecked("PurchaseLevel", 0, 0, kIntMax);
    Serialise::LoadInt("ReviewTryCount", ReviewTryCount, 0);

    // The first name tells whether a crew was ever saved. If it is empty, SetupChars makes the
    // crew and the other stored names and colours are not read.
    std::string first;
    Serialise::LoadString("cn0", first, "");
    if (first.empty()) {
        SetupChars();
    } else {
        for (int i = 0; i < kMaxBods; ++i) {
            Serialise::LoadString(Key("cn", i), CharNames[static_cast<size_t>(i)], "");
            int c = Serialise::LoadInt(Key("cc", i), 0);
            // Keeps the low 24 bits, so stray high bits are dropped instead of the colour being
            // refused: 0x01FF0000 becomes 0xFF0000.
            CharColours[static_cast<size_t>(i)] = c & 0xFFFFFF;
        }
    }
    TutorialManager::Load();

    uint64_t llt = 0;
    // The presence of this key separates a returning player from a first start. The former is
    // shown the offline rewards; the latter gets the tutorial stage, and the time starts counting
    // from now.
    if (Serialise::Store().HasKey("LLT")) {
        Serialise::LoadULong("LLT", llt, static_cast<uint64_t>(Clock::NowLocalTicks()));
        // A stored number above the signed 64-bit maximum would not fit LastLoadTime, so the
        // present time is used instead.
        LastLoadTime = llt > static_cast<uint64_t>(INT64_MAX) ? Clock::NowLocalTicks() : static_cast<int64_t>(llt);
        ShowOfflineRewards();
    } else {
        TutorialManager::ShowStage(true);
        LastLoadTime = Clock::NowLocalTicks();
    }
    // Both managers may be absent, in which case their step is skipped.
    if (PoolsManager* pools = PoolsManager::Instance()) pools->Init();
    if (AudioManager* audio = AudioManager::Instance()) audio->Load();
    // The HUD may have drawn its counters before the save was read.
    if (UIController* hud = CurrentHud()) hud->UpdateAll();
}

}  // namespace ts
