#pragma once
// Every saved value of the player's progress, described once: its key, where it lives in the record, its
// encoding (the kind of the member), its value for a new player, its valid range, and which saves write it.
// The saves write the rows in table order; loading reads them in the same order.
#include <cfloat>
#include <climits>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "game/core/Progress.h"

namespace ts {

// Which saves write a value: the full save, the reduced save after purchases, the achievement save.
enum SaveSet : unsigned { kFullSave = 1u, kMinSave = 2u, kAchSave = 4u };

struct SavedField {
    // int64_t is the offline clock: ticks stored as a decimal text.
    using Member = std::variant<int*, bool*, double*, std::string*, int64_t*>;
    // Read by its own step of loading rather than the plain walk over the table.
    enum class Step { Plain, Crew, Clock };

    std::string key;
    Member member;
    unsigned sets = kFullSave;
    double absent = 0;               // a new player's value of a number
    std::string absentText;          // ... and of a text
    int lo = 0, hi = INT_MAX;  // the range of an int; anything outside counts as absent
    double min = 0, max = DBL_MAX;  // ... and of a double
    bool (*validText)(const std::string&) = nullptr;
    bool keepWhenAbsent = false;     // an absent key leaves the value as it is
    Step step = Step::Plain;
};

class SaveTable {
public:
    // The rows, pointing into p.
    static std::vector<SavedField> Fields(Progress& p);
    // Writes every row of the set, in table order, in one transaction.
    static void Save(Progress& p, SaveSet set);
    // Reads every plain row; a missing value gets the new player's value, and so does an unusable one (of the
    // wrong kind, out of range, or a mountain that is not unlocked), with a log line naming its key.
    static void Load(Progress& p);
    // The crew's names and colours; false (and nothing read) when the save holds no crew.
    static bool LoadCrew(Progress& p);
    // The offline clock; false (and now kept) when the save has none, which is a new player.
    static bool LoadClock(Progress& p, int64_t now);
};

}  // namespace ts
