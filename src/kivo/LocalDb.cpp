/*
 * Wraps one SQLite connection so that callers can run parameterised statements and read rows back
 * as variants. Exec and Query both go through Run, which prepares, binds, steps and finalizes
 * within one call, so no statement outlives it. Failures are logged and not thrown: Exec returns
 * false, and Query returns the rows read before the error, often none.
 */
#include "kivo/LocalDb.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace ts {

LocalDb::LocalDb(const std::string& path) {
    // SQLite opens files lazily, so a path that is not a database may only fail at the first real
    // access. Switching to WAL forces that access here, while falling back to memory is still
    // possible.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK) {
        persistent_ = true;
    } else {
        Log::Error("services: cannot open {} ({}); keeping this run's data in memory", path,
                   db_ ? sqlite3_errmsg(db_) : "out of memory");
        // A failed open can still leave a handle that must be closed before db_ is reused; closing
        // null does nothing.
        sqlite3_close(db_);
        db_ = nullptr;
        sqlite3_open(":memory:", &db_);
    }
    sqlite3_busy_timeout(db_, 2000);
}

LocalDb::~LocalDb() { sqlite3_close(db_); }

bool LocalDb::Exec(const std::string& sql, std::initializer_list<Value> params) { return Run(sql, params, nullptr); }

std::vector<LocalDb::Row> LocalDb::Query(const std::string& sql, std::initializer_list<Value> params) {
    std::vector<Row> rows;
    Run(sql, params, &rows);
    return rows;
}

bool LocalDb::Run(const std::string& sql, std::initializer_list<Value> params, std::vector<Row>* rows) {
    sqlite3_stmt* st = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        Log::Error("services: bad statement \"{}\": {}", sql, db_ ? sqlite3_errmsg(db_) : "no database");
        return false;
    }
    // SQLite numbers statement parameters from 1, while result columns below start at 0.
    int i = 1;
    for (const Value& v : params) {
        if (auto n = std::get_if<int64_t>(&v))
            sqlite3_bind_int64(st, i, *n);
        else if (auto s = std::get_if<std::string>(&v))
            sqlite3_bind_text(st, i, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(st, i);
        ++i;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Exec passes no rows, but the statement must still be stepped to its end to complete.
        if (!rows) continue;
        Row row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(st, c))); break;
                case SQLITE_NULL: row.emplace_back(nullptr); break;
                // A REAL column also lands here and comes back as text, for which Int() gives 0.
                default: row.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            }
        }
        rows->push_back(std::move(row));
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return true;
    Log::Error("services: \"{}\" failed: {}", sql, sqlite3_errmsg(db_));
    return false;
}

}  // namespace ts
