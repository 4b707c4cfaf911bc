#pragma once
// The local leaderboard and player service: the player is the desktop's user, with an id kept in the
// services database so it stays the same for a data folder; scores are kept there too. Answers arrive
// later on the main loop, as a platform's would.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kivo/LocalDb.h"

namespace ts {

class ServiceQueue;

class LocalSocialService {
public:
    static constexpr double kAnswerSeconds = 0.2;

    struct Profile {
        std::string id, name;
    };
    struct Score {
        std::string playerId;
        int64_t value = 0;
        int rank = 0;
    };
    struct Query {
        std::string board;
        int from = 1;
        int count = 20;
        bool friendsOnly = false;
    };
    struct Scores {
        std::vector<Score> scores;
        std::optional<Score> localUserScore;
    };

    LocalSocialService(const std::string& dbPath, ServiceQueue& queue);

    bool IsAuthenticated() const { return authenticated_; }
    const Profile& LocalUser() const { return user_; }
    void Authenticate(std::function<void(bool)> done);
    void ReportScore(const std::string& board, int64_t score, std::function<void(bool)> done);
    void ReportAchievement(const std::string& id, double progress, std::function<void(bool)> done);
    // done(false, {}) when the board cannot be served.
    void LoadScores(const Query& query, std::function<void(bool, const Scores&)> done);
    // done(false, {}) when the profiles cannot be served; ids no one has are left out.
    void LoadUsers(const std::vector<std::string>& ids, std::function<void(bool, const std::vector<Profile>&)> done);

    // The system account's display name: the full name of the account when it has one, else its login.
    static std::string SystemUserName();

private:
    std::string PlayerId();

    LocalDb db_;
    ServiceQueue& queue_;
    Profile user_;
    bool authenticated_ = false;
};

}  // namespace ts
