/*
 * Exercises a key-value store kept in an SQLite file, mostly by writing with one PrefsStore,
 * closing it at the end of a scope and opening a second one on the same path. Separate raw
 * connections show what has truly reached the file, as opposed to what the store holds in memory.
 * Forked children stand in for conditions the test process cannot take on itself: being killed,
 * lacking permissions or running out of disk space; they answer through exit codes or a pipe. The
 * fixture gives each test its own folder and captures the log, so errors can be checked too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/prefs/PrefsStore.h"

using namespace ts;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so callers that need content must check for
// it.
std::string ReadBytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& p, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the function returns.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file through a connection of its own, as another program would.
void RawSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the calling test, and needs a function that
    // returns void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Counts rows through an outside connection; -1 when the query fails.
int RawCount(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    int n = -1;
    // Opening read-only keeps the query from creating a missing file. As a second connection it
    // sees committed data only, which the batch test relies on.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int(s, 0);
    // The statement goes first because sqlite3_close refuses while one is still open. Both calls
    // accept null, so the failed paths can share this ending.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/ts-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        file = dir + "/prefs.sqlite";
        // Keeps the last 64 messages; a test that logs more than that before checking would lose
        // the oldest.
        logs = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        spdlog::default_logger()->sinks().push_back(logs);
    }
    void TearDown() override {
        // The global store is closed before its folder is deleted, in case a test stopped early
        // and left it open.
        Prefs::Close();
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), logs), sinks.end());
        std::error_code ec;
        // Tests may leave the folder with reduced modes, which would block the removal. The
        // error_code forms keep a failed cleanup from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    bool LoggedError(const std::string& needle) const {
        // Both words must stand in the same line, so an unrelated error next to a harmless mention
        // of the needle does not count.
        for (const auto& line : logs->last_formatted())
            if (line.find("error") != std::string::npos && line.find(needle) != std::string::npos) return true;
        return false;
    }
    // The moved-aside stores themselves, without the logs SQLite keeps beside them.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename();
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                out.push_back(e.path());
        }
        return out;
    }

    std::string dir;
    std::string file;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logs;
};

const std::vector<int32_t> kInts = {0, 1, -1, 42, INT32_MIN, INT32_MAX};
// Awkward contents: empty, multi-byte, an embedded nul with bytes that are not valid UTF-8, very
// long, and text that looks like a number yet must come back as the same characters. The s suffix
// keeps what follows the nul; a plain literal would be cut there.
const std::vector<std::string> kTexts = {
    "", "plain", "Grüße, 日本, 🎲", "nul\0inside\xff\xfe"s, std::string(100000, 'x'), "1.5E+20"};

}  // namespace

TEST_F(PrefsStoreTest, IntsAndTextsSurviveReopenExactly) {
    {
        PrefsStore s(file);
        ASSERT_TRUE(s.persistent());
        for (size_t i = 0; i < kInts.size(); ++i) s.SetInt("i" + std::to_string(i), kInts[i]);
        for (size_t i = 0; i < kTexts.size(); ++i) s.SetString("t" + std::to_string(i), kTexts[i]);
        s.SetString("", "the empty key");
    }
    // The first store is already destroyed, so what is read here comes from the file. The extra 1
    // in the size is the empty key.
    PrefsStore s(file);
    EXPECT_TRUE(s.movedAsideTo().empty());
    EXPECT_EQ(s.size(), kInts.size() + kTexts.size() + 1);
    for (size_t i = 0; i < kInts.size(); ++i) EXPECT_EQ(s.FindInt("i" + std::to_string(i)), kInts[i]) << i;
    for (size_t i = 0; i < kTexts.size(); ++i) EXPECT_EQ(s.FindString("t" + std::to_string(i)), kTexts[i]) << i;
    EXPECT_TRUE(s.HasKey("t0"));  // an empty text is a value, not an absence
    EXPECT_EQ(s.GetString(""), "the empty key");
    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_EQ(s.GetInt("missing", -5), -5);
    EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");
}

// Found by the save fuzzer: rows missing from the key index pass SQLite's quick check. Loaded and saved, such a
// store got a second row for a key and the next start moved it aside with that session's progress in it; it
// is damaged from the start, kept as it was.
TEST_F(PrefsStoreTest, AStoreWhoseKeyIndexNoLongerMatchesItsRowsIsDamaged) {
    // The sample is copied into the test's folder because opening a damaged store renames the
    // file.
    const std::string damaged = ReadBytes(std::string(TS_TEST_DATA) + "/save-with-broken-key-index.sqlite");
    ASSERT_FALSE(damaged.empty());
    WriteBytes(file, damaged);
    PrefsStore s(file);
    ASSERT_FALSE(s.movedAsideTo().empty());
    EXPECT_EQ(ReadBytes(s.movedAsideTo()), damaged);
    // Moving the old file away frees the path, so the session goes on with a new, empty store that
    // does save.
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.size(), 0u);
}

TEST_F(PrefsStoreTest, SettingOneKindReplacesTheOther) {
    {
        PrefsStore s(file);
        s.SetInt("k", 7);
        s.SetString("k", "seven");
        // Reading a text as an int gives the fallback; nothing is converted.
        EXPECT_EQ(s.GetInt("k", -1), -1);
        EXPECT_FALSE(s.FindInt("k"));
        s.SetString("j", "text first");
        s.SetInt("j", 9);
    }
    PrefsStore s(file);
    EXPECT_EQ(s.GetString("k", "fb"), "seven");
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetInt("j"), 9);
    EXPECT_EQ(s.GetString("j", "fb"), "fb");
    EXPECT_TRUE(s.HasKey("j"));
    // Two keys set twice each leave two rows, so changing the kind replaces a row and does not add
    // one.
    EXPECT_EQ(RawCount(file, "SELECT count(*) FROM prefs"), 2);
}

TEST_F(PrefsStoreTest, SqlLookingKeysAndTextsAreStoredAsPlainData) {
    // If keys or texts were pasted into the statement, the quote would end the literal and the
    // rest would run as SQL. The next store would then miss rows or the whole table.
    const std::string evil = "a'); DROP TABLE prefs;--";
    {
        PrefsStore s(file);
        s.SetInt("before", 1);
        s.SetInt(evil, 5);
        s.SetString(evil + "2", "x'); DELETE FROM prefs; --");
        s.SetString("\"quoted\" ?1 :name", "?");
    }
    PrefsStore s(file);
    EXPECT_TRUE(s.movedAsideTo().empty());
    EXPECT_EQ(s.GetInt("before"), 1);
    EXPECT_EQ(s.GetInt(evil), 5);
    EXPECT_EQ(s.GetString(evil + "2"), "x'); DELETE FROM prefs; --");
    EXPECT_EQ(s.GetString("\"quoted\" ?1 :name"), "?");
}

TEST_F(PrefsStoreTest, BatchReachesTheFileOnlyAtTheOutermostCommit) {
    PrefsStore s(file);
    s.SetInt("old", 1);
    // Batches nest, and only the commit that closes the first one writes. After the inner commit
    // the file still shows one row with the value 1; after the outer one it holds 50 new keys plus
    // "old", 51 rows.
    s.BeginBatch();
    s.BeginBatch();
    for (int i = 0; i < 50; ++i) s.SetInt("k" + std::to_string(i), i);
    s.SetInt("old", 2);
    EXPECT_EQ(s.GetInt("old"), 2);  // reads see the batch at once
    s.CommitBatch();
    EXPECT_EQ(RawCount(file, "SELECT count(*) FROM prefs"), 1);
    EXPECT_EQ(RawCount(file, "SELECT ival FROM prefs WHERE key = 'old'"), 1);
    s.CommitBatch();
    EXPECT_EQ(RawCount(file, "SELECT count(*) FROM prefs"), 51);
    EXPECT_EQ(RawCount(file, "SELECT ival FROM prefs WHERE key = 'old'"), 2);
    s.CommitBatch();  // unbalanced: ignored
    s.SetInt("after", 3);
    // The stray commit must not push the nesting depth below zero: a single set afterwards still
    // reaches the file at once, as row 52.
    EXPECT_EQ(RawCount(file, "SELECT count(*) FROM prefs"), 52);
}

TEST_F(PrefsStoreTest, StoreClosedInsideABatchKeepsThePreviousSave) {
    {
        PrefsStore s(file);
        s.SetInt("a", 1);
        // No commit follows, so closing the store has to discard the batch: "a" falls back to 1
        // and "b" never existed.
        s.BeginBatch();
        s.SetInt("a", 2);
        s.SetInt("b", 2);
    }
    PrefsStore s(file);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_FALSE(s.HasKey("b"));
}

// A process killed at an arbitrary moment of saving, mid-commit included, leaves one whole save.
TEST_F(PrefsStoreTest, KilledWhileSavingLeavesTheOldOrTheNewSaveNeverAMix) {
    constexpr int kKeys = 400;
    std::mt19937 rng(1234);
    // The trials share one file, so each child carries on from the save the last one left,
    // including any recovery SQLite has to do after the kill.
    for (int trial = 0; trial < 12; ++trial) {
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFd[0]);
            PrefsStore s(file);
            // The loop has no end; the child runs until it is killed, or leaves with _exit if the
            // pipe fails, so it never returns into the test framework.
            for (int gen = s.GetInt("gen") + 1;; ++gen) {
                {
                    PrefsBatch batch(s);
                    for (int k = 0; k < kKeys; ++k) s.SetInt("k" + std::to_string(k), gen);
                    s.SetString("gen-text", std::to_string(gen));
                    s.SetInt("gen", gen);
                }
                // The number is sent only after the batch's scope has ended and its commit is
                // done, so a reported generation must be found in the file.
                if (write(pipeFd[1], &gen, sizeof gen) != sizeof gen) _exit(3);
            }
        }
        // The parent has to give up its own copy of the write end, or the draining read below
        // would never see the end of the pipe.
        close(pipeFd[1]);
        int reported = 0;
        // Waits for one to three finished saves so that there is something to lose, then a random
        // delay under 3 ms lets the kill land at varying points of the next save.
        for (int seen = 0; seen < 1 + trial % 3; ++seen) ASSERT_EQ(read(pipeFd[0], &reported, sizeof reported), 4);
        usleep(static_cast<useconds_t>(rng() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Reports sent between the last read and the kill are still in the pipe. Draining them
        // gives the newest generation known to be committed.
        int more = 0;
        while (read(pipeFd[0], &more, sizeof more) == sizeof more) reported = more;
        close(pipeFd[0]);

        PrefsStore s(file);
        ASSERT_TRUE(s.movedAsideTo().empty());
        const int gen = s.GetInt("gen");
        // One more than reported is valid: the child may die after the commit but before it writes
        // to the pipe.
        EXPECT_TRUE(gen == reported || gen == reported + 1) << "trial " << trial << ": " << gen << " vs " << reported;
        EXPECT_EQ(s.GetString("gen-text"), std::to_string(gen));
        int mixed = 0;
        // Each comparison adds 0 or 1, so this counts the keys that belong to another generation
        // than "gen".
        for (int k = 0; k < kKeys; ++k) mixed += s.GetInt("k" + std::to_string(k), -1) != gen;
        EXPECT_EQ(mixed, 0) << "trial " << trial;
    }
}

// One way of spoiling a store file. make expects that no file exists at the path yet, since some
// kinds create a database there. It is a plain function pointer, so the lambdas must not capture
// anything.
struct Damage {
    const char* name;
    void (*make)(const std::string& file);
};

const Damage kDamages[] = {
    {"random bytes",
     [](const std::string& f) {
         // A fixed seed gives the same bytes on every run.
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteBytes(f, bytes);
     }},
    {"truncated database",
     [](const std::string& f) {
         {
             // The batch is destroyed before the store, so its rows are committed before the store
             // closes, and the inner scope ends before the file is read.
             PrefsStore s(f);
             PrefsBatch b(s);
             for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(200, 'v'));
         }
         // The first half keeps the database header, so the file still looks like SQLite at its
         // start while many of its 400 rows are cut off.
         const std::string whole = ReadBytes(f);
         WriteBytes(f, whole.substr(0, whole.size() / 2));
     }},
    {"prefs table of other columns",
     [](const std::string& f) { RawSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB)"); }},
    {"database of something else",
     [](const std::string& f) { RawSql(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
};

TEST_F(PrefsStoreTest, DamagedFileIsMovedAsideIntactAndANewStoreStarts) {
    // Compared only after the last kind has run, so that a later move overwriting an earlier one
    // would show.
    std::vector<std::pair<std::string, std::string>> kept;  // aside path, original bytes
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        d.make(file);
        const std::string bytes = ReadBytes(file);
        {
            PrefsStore s(file);
            ASSERT_FALSE(s.movedAsideTo().empty());
            EXPECT_EQ(s.movedAsideTo().rfind(file + ".damaged-", 0), 0u);
            EXPECT_TRUE(LoggedError(s.movedAsideTo()));
            EXPECT_TRUE(s.persistent());
            EXPECT_EQ(s.size(), 0u);
            s.SetInt("fresh", 1);
            kept.emplace_back(s.movedAsideTo(), bytes);
        }
        {
            PrefsStore again(file);
            EXPECT_TRUE(again.movedAsideTo().empty());
            EXPECT_EQ(again.GetInt("fresh"), 1);
        }
        // Removes the healthy new store so that the next kind starts with a free path.
        fs::remove(file);
    }
    // Several in the same second get distinct names; none overwrote another.
    EXPECT_EQ(AsideFiles().size(), std::size(kDamages));
    for (const auto& [aside, bytes] : kept) EXPECT_EQ(ReadBytes(aside), bytes) << aside;
}

TEST_F(PrefsStoreTest, StaleWriteAheadLogGoesAsideWithItsDamagedFile) {
    WriteBytes(file, "definitely not a database, but long enough to have a header of sorts.....");
    // SQLite looks for a log by the name of its database. Left behind, this one would sit beside
    // the new store as if it were its own.
    WriteBytes(file + "-wal", "a log that belongs to the damaged file");
    PrefsStore s(file);
    ASSERT_FALSE(s.movedAsideTo().empty());
    EXPECT_EQ(ReadBytes(s.movedAsideTo() + "-wal"), "a log that belongs to the damaged file");
    s.SetInt("fresh", 1);
    EXPECT_EQ(RawCount(file, "SELECT ival FROM prefs WHERE key = 'fresh'"), 1);
}

TEST_F(PrefsStoreTest, UncreatableFileKeepsValuesInMemoryAndCountsThemUnsaved) {
    // A regular file stands where the path needs a folder, so neither the folder nor the database
    // can be created, not even by root.
    WriteBytes(dir + "/not-a-folder", "x");
    PrefsStore s(dir + "/not-a-folder/prefs.sqlite");
    EXPECT_FALSE(s.persistent());
    EXPECT_TRUE(LoggedError("not-a-folder"));
    s.SetInt("a", 3);
    {
        PrefsBatch b(s);
        s.SetString("b", "text");
    }
    EXPECT_EQ(s.GetInt("a"), 3);
    EXPECT_EQ(s.GetString("b"), "text");
    // Everything changed in a store that is not written is progress that will be lost.
    EXPECT_TRUE(s.hasUnsavedChanges());
}

// Folder and file modes mean nothing to root: the checks run in a child that has given up root.
static int AsUnprivileged(const std::function<int()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        // The group is given up first, because after setuid the process may no longer have the
        // right to change it. Exit code 100 means that dropping root failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        // _exit ends the child without running the fixture's teardown or the rest of the tests.
        // Failed expectations in a child would not reach the parent, so check returns its findings
        // as a number.
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives 200. Checks must return small values that stay clear of 100
    // and 200; the bit sets used here reach 31 at most.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// A read-only folder or file still holds the player's progress: it loads, stays as it is, and the session
// says it saves nothing.
TEST_F(PrefsStoreTest, ReadOnlyFolderOrFileLoadsAndSavesNothing) {
    for (const bool readOnlyFile : {false, true}) {
        SCOPED_TRACE(readOnlyFile ? "read-only file" : "read-only folder");
        {
            PrefsStore s(file);
            s.SetInt("old", 1);
        }
        const std::string bytes = ReadBytes(file);
        // The folder is the owner's; for another user it is read-only, and so is the file unless made writable.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(file, readOnlyFile ? fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                                           : fs::perms::all);
        if (!readOnlyFile) fs::permissions(dir, fs::perms::others_write, fs::perm_options::remove);
        const int bad = AsUnprivileged([&] {
            PrefsStore s(file);
            // Each bit stands for one broken expectation, so 0 means that all held and 5, for
            // example, means the store claimed to save and also moved the file aside.
            int bits = 0;
            if (s.persistent()) bits |= 1;
            if (s.GetInt("old") != 1) bits |= 2;
            if (!s.movedAsideTo().empty()) bits |= 4;
            if (s.notSavingReason().empty()) bits |= 8;
            s.SetInt("new", 2);
            if (!s.hasUnsavedChanges() || s.GetInt("new") != 2) bits |= 16;
            return bits;
        });
        EXPECT_EQ(bad, 0);
        EXPECT_EQ(ReadBytes(file), bytes);
        // Makes the file writable again so that the next round can begin with a newly created one.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        fs::remove(file);
    }
}

// Only SQLite's verdict of corrupt or not a database moves a file aside. A file that cannot be opened now
// (here: unreadable to the player) is left where it is, and the session saves nothing.
TEST_F(PrefsStoreTest, UnopenableFileIsLeftInPlace) {
    {
        PrefsStore s(file);
        s.SetInt("old", 1);
    }
    const std::string bytes = ReadBytes(file);
    // With the folder open to everyone the child would be able to rename the file. That it stays
    // in place is thus the store's decision and not a lack of rights.
    fs::permissions(dir, fs::perms::all);
    fs::permissions(file, fs::perms::none);
    const int bad = AsUnprivileged([&] {
        PrefsStore s(file);
        return (s.persistent() ? 1 : 0) | (s.movedAsideTo().empty() ? 0 : 2) | (s.notSavingReason().empty() ? 4 : 0);
    });
    EXPECT_EQ(bad, 0);
    // The file has to be readable again before its bytes can be compared.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_TRUE(AsideFiles().empty());
}

// A full disk at start-up (a file size limit in a child) is no damage: the good save loads and stays.
TEST_F(PrefsStoreTest, FullDiskAtStartIsNoDamage) {
    {
        PrefsStore s(file);
        for (int i = 0; i < 50; ++i) s.SetString("k" + std::to_string(i), std::string(200, 'v'));
    }
    const std::string bytes = ReadBytes(file);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going past the limit raises SIGXFSZ, which would kill the child. With the signal ignored
        // the write fails with an error instead, much as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        // With a soft limit of 0 the child cannot write a byte to a regular file. The limit
        // belongs to the child alone, so the parent can open the store normally afterwards.
        lim.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &lim);
        PrefsStore s(file);
        s.SetInt("during", 1);
        _exit((s.movedAsideTo().empty() ? 0 : 1) | (s.GetString("k7") == std::string(200, 'v') ? 0 : 2) |
              (s.hasUnsavedChanges() ? 0 : 4));
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(AsideFiles().empty());
    PrefsStore s(file);
    EXPECT_TRUE(s.movedAsideTo().empty());
    EXPECT_EQ(s.GetString("k49"), std::string(200, 'v'));
    EXPECT_EQ(bytes.size(), ReadBytes(file).size());
}

TEST_F(PrefsStoreTest, FileRemovedWhileOpenIsWrittenAnewWithEveryValue) {
    // First the database alone is removed, then the database with both of its side files; the
    // empty suffix stands for the database itself.
    const std::vector<std::vector<const char*>> removals = {{""}, {"", "-wal", "-shm"}};
    for (size_t v = 0; v < removals.size(); ++v) {
        const std::string path = dir + "/removed" + std::to_string(v) + ".sqlite";
        {
            PrefsStore s(path);
            for (int i = 0; i < 100; ++i) s.SetString("old" + std::to_string(i), std::string(300, 'o'));
            // Removing an open file takes away its name only, and writes through the open handle
            // would still succeed and then vanish with it. The store has to notice this before the
            // next set.
            for (const char* suffix : removals[v]) fs::remove(path + suffix);
            s.SetInt("after", 2);
            EXPECT_TRUE(s.persistent());
        }
        // All 100 old values and the new one must be there, so the rewrite comes from memory and
        // not just from the latest change.
        EXPECT_EQ(RawCount(path, "SELECT count(*) FROM prefs"), 101) << v;
        PrefsStore s(path);
        EXPECT_TRUE(s.movedAsideTo().empty()) << v;
        EXPECT_EQ(s.GetInt("after"), 2);
    }
}

// A full disk is played by a file size limit in a child process; the child reports by exit code.
TEST_F(PrefsStoreTest, FailedWriteIsLoggedKeptInMemoryAndRetriedWithTheNextOne) {
    // 4 MiB, far above the 256 KiB limit set below, so this write cannot fit.
    const std::string big(4 << 20, 'b');
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        PrefsStore s(file);
        s.SetInt("small", 1);
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        // Only the soft limit is lowered and its old value kept, because a process may raise it
        // again up to the hard limit without special rights.
        const rlim_t unlimited = lim.rlim_cur;
        lim.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &lim);
        s.SetString("big", big);
        int bad = 0;
        if (!s.hasUnsavedChanges()) bad |= 1;
        if (s.GetString("big") != big) bad |= 2;
        lim.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &lim);
        // This small write must also carry the big value that failed before, which is why nothing
        // may be left unsaved afterwards.
        s.SetInt("next", 2);
        if (s.hasUnsavedChanges()) bad |= 4;
        // The child leaves without closing the store, so the parent finds only what the sets
        // themselves had already written.
        _exit(bad);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    PrefsStore s(file);
    EXPECT_EQ(s.GetInt("small"), 1);
    EXPECT_EQ(s.GetString("big"), big);
    EXPECT_EQ(s.GetInt("next"), 2);
}

TEST_F(PrefsStoreTest, GameStoreOpensInTheDataFolderAndReopens) {
    // Set before the first Prefs::Get(), which opens prefs.sqlite under this folder. The test does
    // not create the folder itself.
    Platform::SetDataFolder(dir + "/data");
    Prefs::Get().SetInt("level", 4);
    EXPECT_EQ(Prefs::Get().path(), dir + "/data/prefs.sqlite");
    // Opening another path replaces the current store, so "level" is absent here and is found
    // again once the first path is reopened.
    Prefs::Open(dir + "/other.sqlite");
    EXPECT_FALSE(Prefs::Get().HasKey("level"));
    Prefs::Open(dir + "/data/prefs.sqlite");
    EXPECT_EQ(Prefs::Get().GetInt("level"), 4);
    // The store is closed while the data folder it was opened under is still set; Reset then
    // undoes the override for later tests.
    Prefs::Close();
    Platform::Reset();
}
