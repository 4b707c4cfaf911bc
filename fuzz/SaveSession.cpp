/*
 * Runs the game's start, load and quit against a store in a temporary folder, under fixed
 * conditions, and aborts the process when a rule about the save is broken. Initialise must run
 * once first, to create the folder and point the platform at it. Each SaveSession then resets the
 * shared game state and opens the store, Play runs a short game on it, and the destructor closes
 * it. ReadRows and ExpectSameSave work on the stored rows, so the saves of two sessions can be
 * compared.
 */
#include "SaveSession.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <type_traits>
#include <variant>

#include "engine/app/Platform.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/core/SaveTable.h"
#include "game/core/TutorialManager.h"
#include "game/flow/Archon.h"

namespace fs = std::filesystem;

namespace ts::fuzz {

namespace {

// 2026-06-01 12:00 local, in save ticks: every run sees the same clock.
constexpr int64_t kNoonTicks = 639'158'832'000'000'000;

// The process id keeps fuzzers running side by side out of each other's stores.
fs::path Folder() {
    static const fs::path dir = fs::temp_directory_path() / ("ts-fuzz-" + std::to_string(::getpid()));
    return dir;
}

void RemoveFolder() {
    // Errors are dropped: a folder that is already gone is fine, and this also runs at exit, where
    // an exception would terminate the process.
    std::error_code ec;
    fs::remove_all(Folder(), ec);
}

std::string Describe(const SavedField& f) { return "\"" + f.key + "\""; }

// Everything the game holds after loading must be a value it can play with.
void CheckUsable(Progress& p) {
    // Each field holds a pointer to its member of p, and the pointer's type picks the check that
    // applies. A field of a type not named below passes unchecked.
    for (const SavedField& f : SaveTable::Fields(p)) {
        std::visit(
            [&](auto* v) {
                using T = std::remove_pointer_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    if (*v < f.lo || *v > f.hi)
                        SaveSession::Fail(Describe(f) + " loaded as " + std::to_string(*v) + ", outside its range");
                }
                if constexpr (std::is_same_v<T, double>) {
                    // NaN compares false with both bounds and would slip through the range test
                    // alone, so finiteness is checked first.
                    if (!std::isfinite(*v) || *v < f.min || *v > f.max)
                        SaveSession::Fail(Describe(f) + " loaded as " + std::to_string(*v) + ", outside its range");
                }
                if constexpr (std::is_same_v<T, std::string>) {
                    if (f.validText && !f.validText(*v)) SaveSession::Fail(Describe(f) + " loaded as \"" + *v + "\"");
                }
                if constexpr (std::is_same_v<T, int64_t>) {
                    if (*v < 0) SaveSession::Fail(Describe(f) + " loaded as a time before year 1");
                }
            },
            f.member);
    }
    // One character per mountain, '1' for open: with "110" and CurrentMountain 2 the character is
    // '0' and the run fails.
    if (p.UnlockedMountains[static_cast<size_t>(p.CurrentMountain)] != '1')
        SaveSession::Fail("the current mountain is locked");
}

// SQL null becomes the word NULL so that it differs from empty text. The byte count is asked for
// after the text, since fetching the text may convert the value, and it keeps any zero bytes
// inside.
std::string Text(sqlite3_stmt* s, int col) {
    if (sqlite3_column_type(s, col) == SQLITE_NULL) return "NULL";
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

}  // namespace

void SaveSession::Initialise() {
    if (!std::getenv("TS_FUZZ_LOG")) spdlog::set_level(spdlog::level::off);
    RemoveFolder();
    fs::create_directories(Folder());
    Platform::SetDataFolder(Folder().string());
    Platform::SetCacheFolder((Folder() / "cache").string());
    Platform::SetHeadless(true);
    // Runs on a normal exit but not after abort, so a failed check leaves its folder and store on
    // disk.
    std::atexit(RemoveFolder);
}

const std::string& SaveSession::StorePath() {
    static const std::string path = (Folder() / "prefs.sqlite").string();
    return path;
}

// Empties the folder but keeps it, because Initialise is where it gets created.
void SaveSession::ClearFolder() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
}

Rows SaveSession::ReadRows(const std::string& path) {
    Rows rows;
    sqlite3* db = nullptr;
    // Read-only mode means that looking at a store can't create or change it; a missing file is a
    // failure.
    const std::string uri = "file:" + path + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and closing a null one does
        // nothing.
        sqlite3_close(db);
        Fail("the saved store " + path + " cannot be opened");
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, ival, sval FROM prefs", -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        Fail("the saved store " + path + " has no prefs table");
    }
    while (sqlite3_step(s) == SQLITE_ROW) rows[Text(s, 0)] = {Text(s, 1), Text(s, 2), Text(s, 3)};
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

// Takes copies because it erases kPlayedKey from both sides, leaving that row out of the
// comparison.
void SaveSession::ExpectSameSave(Rows first, Rows second) {
    for (Rows* rows : {&first, &second}) rows->erase(kPlayedKey);
    if (first == second) return;
    auto show = [](const Rows& rows, const std::string& key) {
        auto it = rows.find(key);
        if (it == rows.end()) return std::string("nothing");
        const auto& [kind, ival, sval] = it->second;
        return "kind " + kind + ", " + ival + ", \"" + sval + "\"";
    };
    std::string key;
    // Walks the keys of both saves, so a row present in just one of them is found as well and is
    // shown as "nothing" for the other.
    for (const Rows* rows : {&first, &second})
        for (const auto& [k, row] : *rows)
            if (key.empty() && show(first, k) != show(second, k)) key = k;
    Fail("a second start on the first one's save saved \"" + key + "\" as " + show(second, key) + " instead of " +
         show(first, key));
}

// Doesn't return, and callers rely on that. It writes straight to stderr because the log is
// normally switched off, and a fuzzer records the abort as a crash together with its input.
void SaveSession::Fail(const std::string& what) {
    std::fprintf(stderr, "==fuzz== %s\n", what.c_str());
    std::abort();
}

// Inputs run one after another in one process, so state left by the last one is cleared and the
// clock and random seed are fixed; the same input then starts from the same conditions.
SaveSession::SaveSession() {
    GameManager::ResetClassState();
    TutorialManager::Stage = 1;
    TutorialManager::View = {};
    Time::Reset();
    Platform::Reset();
    // Set again because Platform::Reset has just run after the call in Initialise.
    Platform::SetHeadless(true);
    Random::InitState(7);
    Clock::SetOverride([] { return kNoonTicks; });
    Prefs::Open(StorePath());
}

SaveSession::~SaveSession() { Prefs::Close(); }

PrefsStore& SaveSession::store() { return Prefs::Get(); }

Progress SaveSession::Play() {
    Scene scene;
    GameObject& root = scene.Create("Root");
    root.Add<GameManager>();
    root.Add<Archon>();
    scene.Frame(1.f / 60.f);
    // A copy taken after one frame and before the quit, so the caller gets what was loaded and not
    // what quitting may change. The check also comes first, so unusable values abort before the
    // game is told to quit.
    Progress loaded = GameManager::Progress();
    CheckUsable(loaded);
    scene.BroadcastApplicationQuit();
    return loaded;
}

// A file that can't be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, so no bytes of a longer earlier one remain after the new data.
void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) SaveSession::Fail("cannot write " + path);
}

}  // namespace ts::fuzz
