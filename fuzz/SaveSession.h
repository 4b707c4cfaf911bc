#pragma once
// One start of the game on whatever save lies in a data folder of the fuzzer's own: the store opened as the
// game opens it, the root object's first frame (which loads the save), then quitting (which saves). What
// the game kept in memory after loading is checked to be usable; anything else stops the fuzzer.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/Progress.h"

namespace ts {

class PrefsStore;

namespace fuzz {

// Every row of a store file as written: key -> (kind, ival, sval), as text.
using Rows = std::map<std::string, std::tuple<std::string, std::string, std::string>>;

class SaveSession {
public:
    // Quiet logs (set TS_FUZZ_LOG=1 to see them) and a data folder that is not the player's.
    static void Initialise();
    static const std::string& StorePath();
    // Empties the data folder.
    static void ClearFolder();
    static Rows ReadRows(const std::string& path);
    // Stops the fuzzer, naming the first key that differs, when a second start saved otherwise than the first
    // (the time played aside).
    static void ExpectSameSave(Rows first, Rows second);
    // The time played, which grows by the frame each start plays.
    static constexpr const char* kPlayedKey = "PlayedSeconds";
    [[noreturn]] static void Fail(const std::string& what);

    // Opens the store; the program's class-wide state starts as a new program's would.
    SaveSession();
    // Closes the store (which writes what it still holds).
    ~SaveSession();
    SaveSession(const SaveSession&) = delete;
    SaveSession& operator=(const SaveSession&) = delete;

    PrefsStore& store();
    // The first frame and the quit; returns the progress as loaded, after checking every value is usable.
    Progress Play();
};

// Reads a whole file; empty when it cannot.
std::vector<uint8_t> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const uint8_t* data, size_t size);

}  // namespace fuzz
}  // namespace ts
