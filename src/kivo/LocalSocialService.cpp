/*
 * Serves the player's identity, scores and achievements from the services database, answering
 * through the queue and not inside the call. Each request copies its arguments into a posted
 * action, which does the work when it runs and then calls done if one was given. Until the action
 * of Authenticate has run, user_ is empty and the other requests answer false. The actions capture
 * this, so the service has to outlive those still waiting in the queue.
 */
#include "kivo/LocalSocialService.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include <fmt/format.h>

#include "kivo/ServiceQueue.h"

namespace ts {

LocalSocialService::LocalSocialService(const std::string& dbPath, ServiceQueue& queue) : db_(dbPath), queue_(queue) {
    db_.Exec("CREATE TABLE IF NOT EXISTS player (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    // The key allows one row per board and player, and is the conflict target that ReportScore's
    // upsert relies on.
    db_.Exec("CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, "
             "PRIMARY KEY (board, player))");
    db_.Exec("CREATE TABLE IF NOT EXISTS achievements (id TEXT NOT NULL, player TEXT NOT NULL, progress REAL NOT NULL, "
             "PRIMARY KEY (id, player))");
}

std::string LocalSocialService::SystemUserName() {
    // Falls through from the full name to the login, then USER, then a fixed word, so the result
    // is not empty even for a user id without an account entry.
    if (const passwd* pw = getpwuid(getuid())) {
        std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
        // The full name is the first comma-separated part: "Full Name,Room 4" gives "Full Name".
        // Without a comma, find returns npos and the whole string is kept.
        std::string full = gecos.substr(0, gecos.find(','));
        if (!full.empty()) return full;
        if (pw->pw_name && *pw->pw_name) return pw->pw_name;
    }
    if (const char* u = std::getenv("USER"); u && *u) return u;
    return "Player";
}

std::string LocalSocialService::PlayerId() {
    auto rows = db_.Query("SELECT value FROM player WHERE key = 'id'");
    // An empty stored id counts as missing, which is why the insert below must be able to replace
    // an existing row.
    if (!rows.empty() && !LocalDb::Text(rows[0][0]).empty()) return LocalDb::Text(rows[0][0]);
    std::random_device rd;
    // Two 32-bit random numbers, each padded to eight hex digits, give "local-" and 16 digits.
    std::string id = fmt::format("local-{:08x}{:08x}", rd(), rd());
    db_.Exec("INSERT OR REPLACE INTO player (key, value) VALUES ('id', ?)", {id});
    return id;
}

void LocalSocialService::Authenticate(std::function<void(bool)> done) {
    queue_.Post(kAnswerSeconds, [this, done = std::move(done)] {
        user_ = {PlayerId(), SystemUserName()};
        authenticated_ = true;
        if (done) done(true);
    });
}

void LocalSocialService::ReportScore(const std::string& board, int64_t score, std::function<void(bool)> done) {
    queue_.Post(kAnswerSeconds, [this, board, score, done = std::move(done)] {
        // Login is checked when the action runs, so a score reported right after Authenticate
        // still counts: the login was posted first with the same delay. The upsert keeps the best
        // score; reporting 300 over a stored 500 leaves 500 and still answers true.
        bool ok = authenticated_ && !board.empty() &&
                  db_.Exec("INSERT INTO scores (board, player, score) VALUES (?, ?, ?) ON CONFLICT (board, player) "
                           "DO UPDATE SET score = MAX(score, excluded.score)",
                           {board, user_.id, score});
        if (done) done(ok);
    });
}

void LocalSocialService::ReportAchievement(const std::string& id, double progress, std::function<void(bool)> done) {
    queue_.Post(kAnswerSeconds, [this, id, progress, done = std::move(done)] {
        // LocalDb binds no floating-point values, so progress is cut to a whole number: 99.9 is
        // stored as 99.
        bool ok = authenticated_ && !id.empty() &&
                  db_.Exec("INSERT INTO achievements (id, player, progress) VALUES (?, ?, ?) ON CONFLICT (id, player) "
                           "DO UPDATE SET progress = MAX(progress, excluded.progress)",
                           {id, user_.id, static_cast<int64_t>(progress)});
        if (done) done(ok);
    });
}

void LocalSocialService::LoadScores(const Query& query, std::function<void(bool, const Scores&)> done) {
    queue_.Post(kAnswerSeconds, [this, query, done = std::move(done)] {
        Scores out;
        if (!authenticated_ || query.board.empty()) {
            if (done) done(false, out);
            return;
        }
        // The desktop has no friends list: friends only is the player alone.
        auto rows = db_.Query("SELECT player, score FROM scores WHERE board = ? ORDER BY score DESC, player", {query.board});
        int rank = 0;
        for (auto& r : rows) {
            // Ranks are counted over the whole board before any filter, so a friends-only list
            // keeps the player's overall rank. Equal scores get different ranks, ordered by player
            // id.
            Score s{LocalDb::Text(r[0]), LocalDb::Int(r[1]), ++rank};
            // Set ahead of the filters below, so a player ranked 35 is reported here even when the
            // page covers ranks 1 to 20.
            if (s.playerId == user_.id) out.localUserScore = s;
            if (query.friendsOnly && s.playerId != user_.id) continue;
            if (rank >= query.from && static_cast<int>(out.scores.size()) < query.count) out.scores.push_back(s);
        }
        if (done) done(true, out);
    });
}

void LocalSocialService::LoadUsers(const std::vector<std::string>& ids,
                                   std::function<void(bool, const std::vector<Profile>&)> done) {
    queue_.Post(kAnswerSeconds, [this, ids, done = std::move(done)] {
        std::vector<Profile> out;
        if (!authenticated_) {
            if (done) done(false, out);
            return;
        }
        // The local user is the one profile known here; other ids are skipped without making the
        // answer false.
        for (const std::string& id : ids)
            if (id == user_.id) out.push_back(user_);
        if (done) done(true, out);
    });
}

}  // namespace ts
