#pragma once
// A small SQLite database of the local services (reminders, the player, scores), used on the main thread.
// A file that cannot be opened leaves the database in memory for the run, with a log line.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace ts {

class LocalDb {
public:
    using Value = std::variant<std::nullptr_t, int64_t, std::string>;
    using Row = std::vector<Value>;
    static constexpr const char* kFileName = "services.sqlite";

    explicit LocalDb(const std::string& path);
    ~LocalDb();
    LocalDb(const LocalDb&) = delete;
    LocalDb& operator=(const LocalDb&) = delete;

    // Runs one statement with its parameters bound in order; false (and a log line) when it fails.
    bool Exec(const std::string& sql, std::initializer_list<Value> params = {});
    std::vector<Row> Query(const std::string& sql, std::initializer_list<Value> params = {});
    bool persistent() const { return persistent_; }

    static int64_t Int(const Value& v) { return std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : 0; }
    static std::string Text(const Value& v) {
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
    }

private:
    bool Run(const std::string& sql, std::initializer_list<Value> params, std::vector<Row>* rows);
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

}  // namespace ts
