#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace ts {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)";
constexpr int kKindInt = 0;
constexpr int kKindText = 1;
// The files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

struct ColumnSpec {
    const char* name;
    const char* type;
    bool primaryKey;
};
constexpr ColumnSpec kColumns[] = {
    {"key", "TEXT", true}, {"kind", "INTEGER", false}, {"ival", "INTEGER", false}, {"sval", "TEXT", false}};

// A statement that finalizes itself, for the one-off queries of opening.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql, int* rc) { *rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

std::string ColumnString(sqlite3_stmt* s, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    const int n = sqlite3_column_bytes(s, col);
    return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

int BindText(sqlite3_stmt* s, int index, const std::string& text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) { Open(); }

PrefsStore::~PrefsStore() {
    if (batchDepth_ > 0 && !unsaved_.empty()) {
        Log::Warn("prefs: {} closed inside an unfinished batch; its {} changed values are not saved", path_,
                  unsaved_.size());
        unsaved_.clear();
    }
    batchDepth_ = 0;
    Flush();
    if (hasUnsavedChanges())
        Log::Error("prefs: closing {} with progress that is not saved ({})", path_,
                   notSaving_.empty() ? "its last writes failed" : notSaving_);
    CloseDb();
}

// ---- opening -------------------------------------------------------------------------------------------

void PrefsStore::Open() {
    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    const bool existed = Exists(path_);
    OpenResult r = TryOpen(existed);
    if (r == OpenResult::Damaged) {
        if (!MoveAside(".damaged-")) {
            Log::Error("prefs: {} is damaged and cannot be moved aside; playing on with values in memory only",
                       path_);
            notSaving_ = "The save is damaged and its folder cannot be changed";
            return;
        }
        Log::Error("prefs: {} was damaged; moved it to {} and started a new, empty store", path_, movedAside_);
        r = TryOpen(false);
    }
    switch (r) {
        case OpenResult::Ok:
            return;
        case OpenResult::ReadOnly:
            notSaving_ = "The save cannot be written (read-only)";
            break;
        case OpenResult::Busy:
            notSaving_ = "The save is in use by another program";
            break;
        case OpenResult::Unavailable:
            notSaving_ = "The save cannot be written right now";
            break;
        case OpenResult::CannotCreate:
            notSaving_ = "The save folder cannot be used";
            break;
        case OpenResult::Damaged:
            notSaving_ = "A new save cannot be started";
            break;
    }
    // A sound file that cannot be written still holds the player's progress: read it, leave it alone.
    const bool loaded = r != OpenResult::Damaged && r != OpenResult::CannotCreate && Exists(path_) && LoadReadOnly();
    Log::Error("prefs: {}: {}; {} and nothing is saved this session", path_, notSaving_,
               loaded ? "its values are loaded" : "playing on with values in memory only");
}

bool PrefsStore::LoadReadOnly() {
    // "immutable" reads a file whose folder cannot hold SQLite's lock files; it is the last resort, since it
    // also skips a log that no one has folded in.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        values_.clear();
        const std::string uri = "file:" + path_ + query;
        const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        const bool ok = rc == SQLITE_OK && CheckSchema() == OpenResult::Ok && Load() == OpenResult::Ok;
        CloseDb();
        if (ok) return true;
    }
    values_.clear();
    return false;
}

// Only SQLite's own verdict makes a file damaged; a full disk, a lock or a read error of the moment must not
// get a good save moved aside.
PrefsStore::OpenResult PrefsStore::Classify(int sqliteCode, bool fileExisted) {
    switch (sqliteCode & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return fileExisted ? OpenResult::Damaged : OpenResult::CannotCreate;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenResult::Busy;
        case SQLITE_READONLY:
            return OpenResult::ReadOnly;
        case SQLITE_CANTOPEN:
            return fileExisted ? OpenResult::Unavailable : OpenResult::CannotCreate;
        default:
            return fileExisted ? OpenResult::Unavailable : OpenResult::CannotCreate;
    }
}

PrefsStore::OpenResult PrefsStore::TryOpen(bool fileExisted) {
    values_.clear();
    // Anything that is not the file's own fault must not get a good save moved aside.
    auto fail = [&](int rc, const char* step) {
        Log::Warn("prefs: {} {}: {}", path_, step, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        CloseDb();
        return Classify(rc, fileExisted);
    };

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot be opened");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Until the file is known to be ours, closing must not fold a write-ahead log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;

    const OpenResult checked = CheckSchema();
    if (checked != OpenResult::Ok) {
        CloseDb();
        return fileExisted || checked == OpenResult::Busy ? checked : OpenResult::CannotCreate;
    }
    if (readOnly) {
        CloseDb();
        return OpenResult::ReadOnly;
    }
    rc = Configure() == OpenResult::Ok ? SQLITE_OK : sqlite3_extended_errcode(db_);
    if (rc != SQLITE_OK) return fail(rc, "cannot be set up");
    const OpenResult loaded = Load();
    if (loaded != OpenResult::Ok) {
        const int err = sqlite3_extended_errcode(db_);
        return fail(err == SQLITE_OK ? SQLITE_CORRUPT : err, "cannot be read");
    }
    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot prepare its writes");
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

// Reads only: a file that fails here is moved aside with its bytes as they were.
PrefsStore::OpenResult PrefsStore::CheckSchema() {
    int rc = SQLITE_OK;
    {
        // The full check: the quick one passes a key index that no longer matches its table, and the next
        // save through that index would leave a store the start after it can only move aside.
        Statement check(db_, "PRAGMA integrity_check", &rc);
        if (rc == SQLITE_OK) rc = sqlite3_step(check.s);
        if (rc != SQLITE_ROW) {
            Log::Warn("prefs: {} cannot be checked: {}", path_, sqlite3_errmsg(db_));
            return Classify(sqlite3_extended_errcode(db_), true);
        }
        const std::string verdict = ColumnString(check.s, 0);
        if (verdict != "ok") {
            Log::Warn("prefs: {} fails its integrity check: {}", path_, verdict);
            return OpenResult::Damaged;
        }
    }
    std::vector<std::string> seen;
    {
        Statement info(db_, "PRAGMA table_info(prefs)", &rc);
        if (rc != SQLITE_OK) return OpenResult::Damaged;
        size_t i = 0;
        bool matches = true;
        while ((rc = sqlite3_step(info.s)) == SQLITE_ROW) {
            const std::string name = ColumnString(info.s, 1);
            const std::string type = ColumnString(info.s, 2);
            const bool pk = sqlite3_column_int(info.s, 5) != 0;
            seen.push_back(name + " " + type);
            matches = matches && i < std::size(kColumns) && name == kColumns[i].name && type == kColumns[i].type &&
                      pk == kColumns[i].primaryKey;
            ++i;
        }
        if (rc != SQLITE_DONE) return OpenResult::Damaged;
        if (!seen.empty()) {
            if (matches && i == std::size(kColumns)) return OpenResult::Ok;
            Log::Warn("prefs: {} has a prefs table of other columns ({} columns)", path_, seen.size());
            return OpenResult::Damaged;
        }
    }
    Statement tables(db_, "SELECT count(*) FROM sqlite_schema", &rc);
    if (rc != SQLITE_OK || sqlite3_step(tables.s) != SQLITE_ROW) return OpenResult::Damaged;
    if (sqlite3_column_int(tables.s, 0) != 0) {
        Log::Warn("prefs: {} is a database of something else (no prefs table)", path_);
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;  // an empty database: Configure creates the table
}

PrefsStore::OpenResult PrefsStore::Configure() {
    // The write-ahead log keeps every commit atomic across a crash without a sync per write; where the file
    // system cannot share memory the rollback journal with full syncs gives the same guarantee.
    std::string mode;
    {
        int rc = SQLITE_OK;
        Statement wal(db_, "PRAGMA journal_mode=WAL", &rc);
        if (rc != SQLITE_OK || sqlite3_step(wal.s) != SQLITE_ROW) return OpenResult::Damaged;
        mode = ColumnString(wal.s, 0);
    }
    if (!Exec(mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL")) return OpenResult::Damaged;
    int rc = SQLITE_OK;
    Statement exists(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &rc);
    if (rc != SQLITE_OK) return OpenResult::Damaged;
    rc = sqlite3_step(exists.s);
    if (rc == SQLITE_ROW) return OpenResult::Ok;
    if (rc != SQLITE_DONE || !Exec(kCreateTable)) return OpenResult::Damaged;
    return OpenResult::Ok;
}

PrefsStore::OpenResult PrefsStore::Load() {
    int rc = SQLITE_OK;
    Statement all(db_, "SELECT key, kind, ival, sval FROM prefs", &rc);
    if (rc != SQLITE_OK) return OpenResult::Damaged;
    int skipped = 0;
    while ((rc = sqlite3_step(all.s)) == SQLITE_ROW) {
        if (sqlite3_column_type(all.s, 0) != SQLITE_TEXT) {
            ++skipped;
            continue;
        }
        std::string key = ColumnString(all.s, 0);
        const int kind = sqlite3_column_int(all.s, 1);
        const sqlite3_int64 ival = sqlite3_column_int64(all.s, 2);
        if (kind == kKindInt && sqlite3_column_type(all.s, 2) == SQLITE_INTEGER && ival >= INT32_MIN &&
            ival <= INT32_MAX) {
            values_[std::move(key)] = static_cast<int32_t>(ival);
        } else if (kind == kKindText && sqlite3_column_type(all.s, 3) == SQLITE_TEXT) {
            values_[std::move(key)] = ColumnString(all.s, 3);
        } else {
            Log::Warn("prefs: {}: ignoring the unreadable value of key \"{}\"", path_, key);
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        values_.clear();
        return OpenResult::Damaged;
    }
    if (skipped > 0) Log::Warn("prefs: {}: {} unreadable entries ignored", path_, skipped);
    return OpenResult::Ok;
}

bool PrefsStore::MoveAside(const char* label) {
    const std::string base = path_ + label + TimeStamp();
    std::string target = base;
    for (int n = 1; Exists(target) || Exists(target + "-wal"); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("prefs: cannot move {} to {}: {}", path_, target, ec.message());
        return false;
    }
    movedAside_ = target;
    // A log or journal left beside the old file would be replayed into the new one: it goes with the old.
    for (const char* side : kSidecars) {
        if (!Exists(path_ + side)) continue;
        fs::rename(path_ + side, target + side, ec);
        if (ec) {
            Log::Error("prefs: cannot move {}{} aside: {}", path_, side, ec.message());
            return false;
        }
    }
    return true;
}

void PrefsStore::CloseDb() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// ---- reading -------------------------------------------------------------------------------------------

int32_t PrefsStore::GetInt(const std::string& key, int32_t fallback) const {
    return FindInt(key).value_or(fallback);
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto found = FindString(key);
    return found ? std::move(*found) : fallback;
}

std::optional<int32_t> PrefsStore::FindInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<std::string> PrefsStore::FindString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

// ---- writing -------------------------------------------------------------------------------------------

void PrefsStore::SetInt(const std::string& key, int32_t value) { Set(key, value); }

void PrefsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PrefsStore::Set(const std::string& key, Value value) {
    values_[key] = std::move(value);
    if (db_)
        unsaved_.insert(key);
    else
        changedInMemoryOnly_ = true;
    Flush();
}

void PrefsStore::BeginBatch() { ++batchDepth_; }

void PrefsStore::CommitBatch() {
    if (batchDepth_ == 0) {
        Log::Warn("prefs: CommitBatch without BeginBatch ignored");
        return;
    }
    if (--batchDepth_ == 0) Flush();
}

void PrefsStore::Flush() {
    if (batchDepth_ > 0 || unsaved_.empty()) return;
    RecreateIfMoved();
    if (!db_) {
        unsaved_.clear();
        return;
    }
    if (!WriteUnsaved()) return;
    if (writeFailing_) Log::Info("prefs: {} is written again", path_);
    writeFailing_ = false;
}

// One transaction for everything not yet in the file, so a crash leaves all of it or none.
bool PrefsStore::WriteUnsaved() {
    if (!Exec("BEGIN IMMEDIATE")) {
        ReportWriteFailure("begin");
        return false;
    }
    for (const std::string& key : unsaved_) {
        const Value& v = values_.at(key);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        int rc = BindText(upsert_, 1, key);
        if (const auto* i = std::get_if<int32_t>(&v)) {
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, kKindInt);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 3, *i);
        } else {
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, kKindText);
            if (rc == SQLITE_OK) rc = BindText(upsert_, 4, std::get<std::string>(v));
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc != SQLITE_DONE && rc != SQLITE_OK) {
            ReportWriteFailure("write");
            if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
            return false;
        }
    }
    if (!Exec("COMMIT")) {
        ReportWriteFailure("commit");
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        return false;
    }
    unsaved_.clear();
    ++commits_;
    return true;
}

bool PrefsStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void PrefsStore::ReportWriteFailure(const char* what) {
    // Once per run of failures: a full disk would otherwise log every single value the game sets.
    if (!writeFailing_) {
        Log::Error("prefs: cannot {} {}: {}; values stay in memory and are written with the next change", what,
                   path_, sqlite3_errmsg(db_));
    }
    writeFailing_ = true;
}

// A store file deleted or replaced under a running game would swallow every later write unseen.
void PrefsStore::RecreateIfMoved() {
    if (!db_) return;
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || !moved) return;
    Log::Warn("prefs: {} was removed or replaced while in use; writing every value to a new file", path_);
    CloseDb();  // the new file starts empty, and SQLite drops a log left by the old one
    auto keep = std::move(values_);
    Open();
    values_ = std::move(keep);
    if (!db_) return;
    for (const auto& [key, value] : values_) unsaved_.insert(key);
}

// ---- the game's store ----------------------------------------------------------------------------------

PrefsStore& Prefs::Get() {
    if (!store_) store_ = std::make_unique<PrefsStore>(Platform::dataFolder() + "/prefs.sqlite");
    return *store_;
}

void Prefs::Open(const std::string& path) {
    store_.reset();  // the old store writes what it still holds before the new one reads
    store_ = std::make_unique<PrefsStore>(path);
}

void Prefs::Close() { store_.reset(); }

}  // namespace ts
