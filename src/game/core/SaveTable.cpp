/*
 * Saves and restores a Progress record by walking a table of rows, each pairing a key with a typed
 * pointer into the record. Fields rebuilds the table on each call. Save writes the rows whose bits
 * match the requested set, Load reads the plain rows, LoadCrew the names and colours, and
 * LoadClock the one int64_t row. The pointer's type selects the matching Serialise call. Load
 * checks the mountain fields against each other only after the walk, when both have their final
 * values.
 */
#include "game/core/SaveTable.h"

#include <cstdint>
#include <optional>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Serialise.h"

namespace ts {

namespace {

// Sets are bit masks, tested with &: a kFullMin row is 1 | 2 = 3, so it is written by a full save
// and by a reduced one, but not by an achievement save (3 & 4 = 0).
constexpr unsigned kFullMin = kFullSave | kMinSave;
constexpr unsigned kAllSaves = kFullSave | kMinSave | kAchSave;
constexpr int kIntMax = INT_MAX;

// Load indexes the mask by mountain number, so a text of any other length must be refused here.
bool IsMountainMask(const std::string& m) {
    return m.size() == static_cast<size_t>(Progress::kMountainCount) && m.find_first_not_of("01") == std::string::npos;
}

// The default travels in the row's double field, which holds every 32-bit int exactly. Bounds are
// inclusive, and a row that gives none accepts 0 and up.
SavedField Int(std::string key, int* member, int absent, int lo = 0, int hi = INT_MAX, unsigned sets = kFullSave) {
    SavedField f{std::move(key), member, sets};
    f.absent = absent;
    f.lo = lo;
    f.hi = hi;
    return f;
}
// Only the upper bound can be set; the lower one stays at the row's 0, so a negative stored amount
// is replaced by the default.
SavedField Double(std::string key, double* member, double absent, unsigned sets = kFullSave, double max = DBL_MAX) {
    SavedField f{std::move(key), member, sets};
    f.absent = absent;
    f.max = max;
    return f;
}
// The Clock step keeps this row out of the plain walk, because its fallback is the current time,
// which Load does not have.
SavedField Clock(std::string key, int64_t* member) {
    SavedField f{std::move(key), member};
    f.step = SavedField::Step::Clock;
    return f;
}
SavedField Bool(std::string key, bool* member, bool absent) {
    SavedField f{std::move(key), member};
    f.absent = absent ? 1 : 0;
    return f;
}

// A value out of range is replaced by the fallback, not moved to the nearest bound: with a range
// of 80..150 and a default of 100, a stored 500 loads as 100. The fallback is read from v before v
// is overwritten, which is how a keepWhenAbsent row retains its current value.
void LoadInt(const SavedField& f, int& v) {
    int fallback = f.keepWhenAbsent ? v : static_cast<int>(f.absent);
    int stored = Serialise::LoadInt(f.key, fallback);
    if (stored < f.lo || stored > f.hi) {
        Log::Warn("save: \"{}\" = {} is out of range {}..{}; using {}", f.key, stored, f.lo, f.hi, fallback);
        stored = fallback;
    }
    v = stored;
}

// A value of the other kind than the row's encoding is ignored, and said so.
bool HasOtherKind(const SavedField& f, bool wantInt) {
    const PrefsStore& store = Serialise::Store();
    // An absent key is not a mismatch and returns false, leaving the normal loader to apply the
    // default. True means the key exists but the wanted kind was not found under it, for example a
    // text under "Level".
    if (!store.HasKey(f.key) || (wantInt ? store.FindInt(f.key).has_value() : store.FindString(f.key).has_value()))
        return false;
    Log::Warn("save: \"{}\" holds {}, not {}; using the default", f.key, wantInt ? "a text" : "a number",
              wantInt ? "a number" : "a text");
    return true;
}

// A switch is saved as 0 or 1; anything else was not written by the game.
void LoadBool(const SavedField& f, bool& v) {
    bool fallback = f.absent != 0;
    // Looked up directly because Serialise::LoadBool would turn a stored 7 into false without a
    // log line.
    std::optional<int> stored = Serialise::Store().FindInt(f.key);
    if (stored && *stored != 0 && *stored != 1) {
        Log::Warn("save: \"{}\" = {} is neither 0 nor 1; using {}", f.key, *stored, fallback ? 1 : 0);
        v = fallback;
        return;
    }
    Serialise::LoadBool(f.key, v, fallback);
}

// Serialise has already replaced unparsable text with the default, so this range check sees either
// a parsed number or the default.
void LoadDouble(const SavedField& f, double& v) {
    Serialise::LoadDouble(f.key, v, f.absent);
    if (v < f.min || v > f.max) {
        Log::Warn("save: \"{}\" = {} is out of range {}..{}; using {}", f.key, v, f.min, f.max, f.absent);
        v = f.absent;
    }
}

// The check also runs on the default text, so absentText must itself satisfy validText.
void LoadText(const SavedField& f, std::string& v) {
    Serialise::LoadStringBuilder(f.key, v, f.absentText);
    if (f.validText && !f.validText(v)) {
        Log::Warn("save: \"{}\" = \"{}\" is not a valid value; using the default", f.key, v);
        v = f.absentText;
    }
}

}  // namespace

// The rows point into p and are usable only while p lives. The number after the member is what
// loading stores for a missing key, and it can differ from the initialiser in Progress: Coins
// starts at 0 but becomes 100 when an empty save is loaded, and LevelCuts goes from 2 to 1. Stored
// values are found by the key text alone, so a renamed key makes an existing value load as
// missing.
std::vector<SavedField> SaveTable::Fields(Progress& p) {
    std::vector<SavedField> t = {
        Int("Level", &p.Level, 1, 0, kIntMax),
        Double("Coins", &p.Coins, 100, kFullMin),
        Int("Income", &p.Income, 1, 0, kIntMax),
        Int("StartBods", &p.StartBods, 2, 1, Progress::kMaxBods),
        Bool("AudioOn", &p.AudioOn, true),
        Bool("BloodOn", &p.BloodOn, true),
        Bool("TapToMove", &p.TapToMove, false),
        Int("UiScale", &p.UiScale, 100, Progress::kMinUiScale, Progress::kMaxUiScale),
        Bool("HighContrast", &p.HighContrast, false),
        Clock("LLT", &p.LastLoadTime),
        Int("LevelCuts", &p.LevelCuts, 1, 0, kIntMax),
        Int("LevelBruises", &p.LevelBruises, 1, 0, kIntMax),
        Int("LevelTornLigaments", &p.LevelTornLigaments, 1, 0, kIntMax),
        Int("LevelBrokenBones", &p.LevelBrokenBones, 1, 0, kIntMax),
        Int("LevelConcussions", &p.LevelConcussions, 1, 0, kIntMax),
        Int("LevelBrainDamage", &p.LevelBrainDamage, 1, 0, kIntMax),
        Double("EarntCuts", &p.EarntCuts, 0),
        Double("EarntBruises", &p.EarntBruises, 0),
        Double("EarntTornLigaments", &p.EarntTornLigaments, 0),
        Double("EarntBrokenBones", &p.EarntBrokenBones, 0),
        Double("EarntConcussions", &p.EarntConcussions, 0),
        Double("EarntBrainDamage", &p.EarntBrainDamage, 0),
        Double("PlayedSeconds", &p.PlayedSeconds, 0),
        Double("TotalCoins", &p.TotalCoins, 0, kFullMin),
        Double("TotalSpentCoins", &p.TotalSpentCoins, 0, kFullMin),
        Int("TotalCuts", &p.TotalCuts, 0),
        Int("TotalBruises", &p.TotalBruises, 0),
        Int("TotalTornLigaments", &p.TotalTornLigaments, 0),
        Int("TotalBrokenBones", &p.TotalBrokenBones, 0),
        Int("TotalConcussions", &p.TotalConcussions, 0),
        Int("TotalBrainDamage", &p.TotalBrainDamage, 0),
    };
    // Keys come from kBoneNames and members from TotalBone with the same index, so both must
    // follow the order of eBone or totals would be stored under another bone's key.
    for (int b = 0; b < kBoneCount; ++b)
        t.push_back(Int(std::string("Total") + kBoneNames[static_cast<size_t>(b)], &p.TotalBone(static_cast<eBone>(b)), 0));
    t.push_back(Int("TotalFallHeight", &p.TotalFallHeight, 0));
    t.push_back(Int("TotalDamage", &p.TotalDamage, 0));
    t.push_back(Int("TotalJumps", &p.TotalJumps, 0));
    t.push_back(Int("TotalJumpers", &p.TotalJumpers, 0));
    t.push_back(Int("TotalBonuses", &p.TotalBonuses, 0));
    t.push_back(Int("BoosterShots", &p.BoosterShots, 0, 0, kIntMax));
    // Here the default equals the upper bound, so a stored -5 also loads as full health.
    t.push_back(Double("TotalHealth", &p.TotalHealth, 100, kFullSave, 100));
    // The upper bound, 15, is also the last valid index into the 16-character mountain mask, and
    // Load relies on that.
    t.push_back(Int("CurrentMountain", &p.CurrentMountain, 0, 0, Progress::kMountainCount - 1));
    SavedField mountains{"UnlockedMountains", &p.UnlockedMountains};
    mountains.absentText = Progress::kAllLockedButFirst;
    mountains.validText = IsMountainMask;
    t.push_back(mountains);
    for (size_t i = 0; i < p.RewardLevels.size(); ++i)
        t.push_back(Int("RewardsLevel" + std::to_string(i), &p.RewardLevels[i], 1, 0, kIntMax, kFullMin));
    for (size_t i = 0; i < p.EnhacementLevels.size(); ++i)
        t.push_back(Int("EnhacementLevels" + std::to_string(i), &p.EnhacementLevels[i], 1, 0, kIntMax, kFullMin));
    for (size_t i = 0; i < p.Achievements.size(); ++i) {
        SavedField a = Int("Ach" + std::to_string(i), &p.Achievements[i], 0, 0, kIntMax, kAllSaves);
        // Without this flag a missing key would set the achievement to the row's 0 instead of
        // leaving the level the record already holds, such as the 2 in the third place.
        a.keepWhenAbsent = true;
        t.push_back(a);
    }
    for (size_t i = 0; i < p.CharNames.size(); ++i) {
        SavedField name{"cn" + std::to_string(i), &p.CharNames[i]};
        // The Crew step holds names and colours back from Load; LoadCrew reads them only after
        // finding a first name.
        name.step = SavedField::Step::Crew;
        t.push_back(name);
        SavedField colour = Int("cc" + std::to_string(i), &p.CharColours[i], 0, 0, 0xFFFFFF);
        colour.step = SavedField::Step::Crew;
        t.push_back(colour);
    }
    t.push_back(Int("PurchaseLevel", &p.PurchaseLevel, 0, 0, kIntMax, kFullMin));
    t.push_back(Int("ReviewTryCount", &p.ReviewTryCount, 0));
    return t;
}

void SaveTable::Save(Progress& p, SaveSet set) {
    // Declared before the loop so that it spans every write until the function returns.
    PrefsBatch batch(Serialise::Store());
    for (const SavedField& f : Fields(p)) {
        if (!(f.sets & set)) continue;
        std::visit(
            [&](auto* v) {
                using T = std::remove_pointer_t<decltype(v)>;
                // Each branch is compiled only for its own pointer type. A new type in the Member
                // variant needs a branch here and in Load, or its rows would be skipped silently.
                if constexpr (std::is_same_v<T, int>) Serialise::SaveInt(f.key, *v);
                if constexpr (std::is_same_v<T, bool>) Serialise::SaveBool(f.key, *v);
                if constexpr (std::is_same_v<T, double>) Serialise::SaveDouble(f.key, *v);
                if constexpr (std::is_same_v<T, std::string>) Serialise::SaveString(f.key, *v);
                // A negative time is written as 0; cast directly, -1 would become
                // 18446744073709551615, which LoadClock rejects as too large.
                if constexpr (std::is_same_v<T, int64_t>) Serialise::SaveULong(f.key, static_cast<uint64_t>(*v < 0 ? 0 : *v));
            },
            f.member);
    }
}

void SaveTable::Load(Progress& p) {
    for (const SavedField& f : Fields(p)) {
        if (f.step != SavedField::Step::Plain) continue;
        std::visit(
            [&](auto* v) {
                using T = std::remove_pointer_t<decltype(v)>;
                constexpr bool isInt = std::is_same_v<T, int> || std::is_same_v<T, bool>;
                // This must run before the typed loaders: they treat a value of the wrong kind
                // like an absent key, so the mismatch would go unlogged.
                if (HasOtherKind(f, isInt)) {
                    if constexpr (std::is_same_v<T, std::string>)
                        *v = f.absentText;
                    else if (!f.keepWhenAbsent)
                        *v = static_cast<T>(f.absent);
                    return;
                }
                if constexpr (std::is_same_v<T, int>) LoadInt(f, *v);
                if constexpr (std::is_same_v<T, bool>) LoadBool(f, *v);
                if constexpr (std::is_same_v<T, double>) LoadDouble(f, *v);
                if constexpr (std::is_same_v<T, std::string>) LoadText(f, *v);
            },
            f.member);
    }
    // The first mountain is never sold, so it is always open: a save that locks it would leave no mountain to
    // play. The player's other unlocks stay as saved.
    if (p.UnlockedMountains[0] != '1') {
        // Indexing is in range because the text row leaves either a checked 16-character mask or
        // the default one.
        Log::Warn("save: \"UnlockedMountains\" = \"{}\" locks the first mountain; opening it", p.UnlockedMountains);
        p.UnlockedMountains[0] = '1';
    }
    // A mountain the player has not bought is not played, whatever the save says.
    if (p.UnlockedMountains[static_cast<size_t>(p.CurrentMountain)] != '1') {
        // Comes after the first mountain has been opened, so the fallback to 0 lands on an
        // unlocked mountain.
        Log::Warn("save: \"CurrentMountain\" = {} is not unlocked; playing mountain 0", p.CurrentMountain);
        p.CurrentMountain = 0;
    }
}

// The first name decides whether a crew exists: if "cn0" is missing or empty, p is left untouched.
// Otherwise every slot is set, and slots without stored values become an empty name and colour 0.
bool SaveTable::LoadCrew(Progress& p) {
    std::string first;
    Serialise::LoadString("cn0", first, "");
    if (first.empty()) return false;
    for (const SavedField& f : Fields(p)) {
        if (f.step != SavedField::Step::Crew) continue;
        if (auto* name = std::get_if<std::string*>(&f.member)) {
            **name = f.absentText;
            if (!HasOtherKind(f, false)) Serialise::LoadString(f.key, **name, f.absentText);
        }
        if (auto* colour = std::get_if<int*>(&f.member)) {
            **colour = static_cast<int>(f.absent);
            if (!HasOtherKind(f, true)) LoadInt(f, **colour);
        }
    }
    return true;
}

// The result tells a missing clock from an unusable one. A missing key stores now and returns
// false; text that does not parse, or exceeds INT64_MAX, also gives now but returns true, since
// the player has saved before.
bool SaveTable::LoadClock(Progress& p, int64_t now) {
    for (const SavedField& f : Fields(p)) {
        auto* clock = std::get_if<int64_t*>(&f.member);
        if (!clock) continue;
        if (!Serialise::Store().HasKey(f.key)) {
            **clock = now;
            return false;
        }
        uint64_t ticks = 0;
        Serialise::LoadULong(f.key, ticks, static_cast<uint64_t>(now));
        **clock = ticks > static_cast<uint64_t>(INT64_MAX) ? now : static_cast<int64_t>(ticks);
        return true;
    }
    return false;
}

}  // namespace ts
