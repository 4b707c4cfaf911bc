#pragma once
// The preferences store: 32-bit integers and texts by key, kept in one SQLite file.
// Reads come from memory; writes go straight to the file, or, inside a batch, in one transaction.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace ts {

class PrefsStore {
public:
    // Opens (or creates) the store at path. A file SQLite reports as corrupt or as no database is moved aside
    // (renamed, never deleted), logged, and a new empty store is started in its place. A file that is sound but
    // cannot be written now (read-only, a full disk, held by another program) is read and left as it is: the
    // values load, and nothing is written this session.
    explicit PrefsStore(std::string path);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    void SetInt(const std::string& key, int32_t value);
    void SetString(const std::string& key, const std::string& value);
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    std::optional<int32_t> FindInt(const std::string& key) const;
    std::optional<std::string> FindString(const std::string& key) const;
    bool HasKey(const std::string& key) const;
    size_t size() const { return values_.size(); }

    // Everything written between Begin and Commit lands in one transaction: a crash keeps the old or the new.
    // Batches nest by counting; the outermost Commit writes.
    void BeginBatch();
    void CommitBatch();
    bool inBatch() const { return batchDepth_ > 0; }

    const std::string& path() const { return path_; }
    // Where a damaged (or read-only) store was moved, when that happened on open.
    const std::string& movedAsideTo() const { return movedAside_; }
    // False when the store cannot be written this session: values then live in memory only.
    bool persistent() const { return db_ != nullptr; }
    // Why the store is not written, in words for the player; empty while it is.
    const std::string& notSavingReason() const { return notSaving_; }
    // True while some values changed in memory have not reached the file: a failed write is retried with
    // the next one. In a store that is not written, any change counts.
    bool hasUnsavedChanges() const { return !unsaved_.empty() || changedInMemoryOnly_; }
    // Transactions written to the file so far.
    int commits() const { return commits_; }

private:
    using Value = std::variant<int32_t, std::string>;
    enum class OpenResult { Ok, ReadOnly, Damaged, CannotCreate, Busy, Unavailable };

    void Open();
    OpenResult TryOpen(bool fileExisted);
    // Loads a sound file that cannot be written, without changing it; false when even that fails.
    bool LoadReadOnly();
    static OpenResult Classify(int sqliteCode, bool fileExisted);
    OpenResult Configure();
    OpenResult CheckSchema();
    OpenResult Load();
    // Renames the file (and the log and journal SQLite keeps beside it) to path + label + time stamp.
    bool MoveAside(const char* label);
    void CloseDb();

    void Set(const std::string& key, Value value);
    void Flush();
    bool WriteUnsaved();
    bool Exec(const char* sql);
    void ReportWriteFailure(const char* what);
    void RecreateIfMoved();

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> unsaved_;
    std::string notSaving_;
    int batchDepth_ = 0;
    int commits_ = 0;
    bool writeFailing_ = false;
    bool changedInMemoryOnly_ = false;
};

// RAII batch.
class PrefsBatch {
public:
    explicit PrefsBatch(PrefsStore& s) : s_(s) { s_.BeginBatch(); }
    ~PrefsBatch() { s_.CommitBatch(); }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    PrefsStore& s_;
};

// The game's store, opened in the data folder at start-up.
class Prefs {
public:
    static PrefsStore& Get();  // opens "prefs.sqlite" in Platform::dataFolder() on first use
    static void Open(const std::string& path);
    static void Close();

private:
    static inline std::unique_ptr<PrefsStore> store_;
};

}  // namespace ts
