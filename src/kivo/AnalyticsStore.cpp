/*
 * Stores named events in SQLite through one writer thread. Log adds to pending_ under mutex_, and
 * Run swaps that list out and writes it with the lock released, so callers do not wait for the
 * disk. The database must first be opened through CheckDependencies, and collection switched on,
 * before events are accepted. The counters logged_ and stored_ let Flush wait for a definite
 * point.
 */
#include "kivo/AnalyticsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "kivo/ServiceQueue.h"

namespace ts {

namespace {

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // The remainder keeps only the part below a second: 1234567 milliseconds since the epoch gives
    // 567.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}

// Runs at each opening, so it has to leave an existing table alone. SQLite assigns id itself,
// since the insert does not name it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, time TEXT NOT NULL, name TEXT NOT NULL, "
    "data TEXT NOT NULL DEFAULT '')";

}  // namespace

// The queue is kept by reference and must outlive this object, because the writer posts to it.
AnalyticsStore::AnalyticsStore(std::string path, ServiceQueue& queue) : path_(std::move(path)), queue_(queue) {
    writer_ = std::thread([this] { Run(); });
}

AnalyticsStore::~AnalyticsStore() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // The join comes before the close, since the writer uses db_ until Run returns.
    writer_.join();
    if (db_) sqlite3_close(db_);
}

void AnalyticsStore::CheckDependencies(std::function<void(bool, const std::string&)> done) {
    {
        std::lock_guard lock(mutex_);
        checkDone_ = std::move(done);
        checkRequested_ = true;
    }
    wake_.notify_all();
}

void AnalyticsStore::SetCollectionEnabled(bool on) {
    std::lock_guard lock(mutex_);
    collecting_ = on;
}

void AnalyticsStore::Log(const std::string& name, const std::string& data) {
    {
        std::lock_guard lock(mutex_);
        if (!collecting_ || !ready_) return;
        // The time is taken here, not when the batch is written, which may be seconds later. The
        // writer is not woken, so events can gather.
        pending_.push_back({UtcNow(), name, data});
        ++logged_;
    }
}

// Waits only for events logged before the call. With 5 logged and 3 stored it waits for stored_ to
// reach 5, however many arrive meanwhile.
void AnalyticsStore::Flush() {
    std::unique_lock lock(mutex_);
    uint64_t target = logged_;
    if (stored_ >= target) return;
    flushRequested_ = true;
    wake_.notify_all();
    written_.wait(lock, [&] { return stored_ >= target; });
}

bool AnalyticsStore::Open(std::string& status) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It carries the message, so
        // it is read first and closed afterwards.
        status = fmt::format("cannot open {}: {}", path_, db_ ? sqlite3_errmsg(db_) : "out of memory");
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    char* err = nullptr;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
        status = fmt::format("cannot use {}: {}", path_, err ? err : "unknown error");
        sqlite3_free(err);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    status = "events go to " + path_;
    return true;
}

// The batch is one transaction: the first failing insert ends the loop and the whole batch is
// rolled back. Runs without the lock, on a list only the writer holds.
void AnalyticsStore::Write(std::vector<Event>& batch) {
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "INSERT INTO events (time, name, data) VALUES (?, ?, ?)", -1, &insert,
                                 nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < batch.size(); ++i) {
        sqlite3_bind_text(insert, 1, batch[i].time.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, batch[i].name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, batch[i].data.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    // Logged before the rollback, which would replace SQLite's last error message.
    Log::Error("analytics: could not store {} events in {}: {}", batch.size(), path_, sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void AnalyticsStore::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Events gather for a while and go to the disk together, sooner when asked to.
        wake_.wait_for(lock, std::chrono::duration<double>(kBatchSeconds),
                       [&] { return stop_ || checkRequested_ || flushRequested_; });
        if (checkRequested_) {
            checkRequested_ = false;
            auto done = std::move(checkDone_);
            lock.unlock();
            std::string status;
            bool ok = Open(status);
            queue_.Post(0, [done, ok, status] {
                if (done) done(ok, status);
            });
            lock.lock();
            ready_ = ok;
        }
        // Cleared under the same hold of the lock that takes pending_, so a Flush arriving during
        // Write sets it again for the next pass.
        flushRequested_ = false;
        if (!pending_.empty()) {
            std::vector<Event> batch;
            batch.swap(pending_);
            lock.unlock();
            Write(batch);
            lock.lock();
            // Counted even if Write failed, otherwise a waiting Flush would never return.
            stored_ += batch.size();
        }
        written_.notify_all();
        // Events logged while the lock was released for writing get another pass before the thread
        // ends.
        if (stop_ && pending_.empty()) break;
    }
}

std::vector<std::pair<std::string, int64_t>> AnalyticsStore::CountByName(const std::string& path, std::string* error) {
    std::vector<std::pair<std::string, int64_t>> out;
    sqlite3* db = nullptr;
    // Read-only without the create flag, so a missing file is reported as an error and not made.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        if (error) *error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, COUNT(*) FROM events GROUP BY name ORDER BY COUNT(*) DESC, name", -1,
                           &q, nullptr) != SQLITE_OK) {
        if (error) *error = sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(q) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), sqlite3_column_int64(q, 1));
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return out;
}

}  // namespace ts
