#pragma once
// The local analytics service: events go into a SQLite database in the data folder. The game's thread only
// appends to a list; a writer thread of the service stores the list in batches, one transaction each, so no
// frame waits for the disk.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;

namespace ts {

class ServiceQueue;

class AnalyticsStore {
public:
    static constexpr double kBatchSeconds = 2.0;
    static constexpr const char* kFileName = "analytics.sqlite";

    AnalyticsStore(std::string path, ServiceQueue& queue);
    // Writes what is still waiting, then stops the writer.
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // Opens the database on the writer thread; done(ok, status) runs on the main loop.
    void CheckDependencies(std::function<void(bool ok, const std::string& status)> done);
    // Events logged while collection is off are dropped.
    void SetCollectionEnabled(bool on);
    void Log(const std::string& name, const std::string& data = "");
    // Blocks until everything logged so far is stored.
    void Flush();
    const std::string& path() const { return path_; }

    // Recorded events per name, most frequent first; empty when the file holds none.
    static std::vector<std::pair<std::string, int64_t>> CountByName(const std::string& path, std::string* error = nullptr);

private:
    struct Event {
        std::string time, name, data;
    };
    void Run();
    bool Open(std::string& status);
    void Write(std::vector<Event>& batch);

    std::string path_;
    ServiceQueue& queue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::vector<Event> pending_;
    std::function<void(bool, const std::string&)> checkDone_;
    bool checkRequested_ = false;
    bool collecting_ = false;
    bool stop_ = false;
    bool flushRequested_ = false;
    bool ready_ = false;  // the database is open; guarded by mutex_ like the rest
    uint64_t logged_ = 0, stored_ = 0;
    ::sqlite3* db_ = nullptr;
    std::thread writer_;
};

}  // namespace ts
