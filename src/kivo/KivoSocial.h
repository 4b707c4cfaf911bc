#pragma once
// The player's account, leaderboards and achievements on the platform's social service.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kivo/LocalSocialService.h"

namespace ts {

class KivoSocial {
public:
    struct User {
        std::string id;
        std::string name;
    };
    struct LeaderboardEntry {
        LeaderboardEntry() = default;
        LeaderboardEntry(std::string id_, int64_t score_, int rank_) : id(std::move(id_)), score(score_), rank(rank_) {}
        std::string id;
        int64_t score = 0;
        int rank = 0;
        std::string name;
    };
    using Entries = std::vector<LeaderboardEntry>;

    explicit KivoSocial(const std::string& dbPath);

    void Init() {}
    bool IsLoggedIn() const { return service_.IsAuthenticated(); }
    void Login(std::function<void(bool, const User&)> callback);
    void ShowLeaderboards();
    void ShowAchievements();
    void SubmitLeaderboardScore(const std::string& id, int64_t score, std::function<void(bool)> callback);
    // No entry when the board cannot be loaded or the player has no score on it.
    void LoadPlayerScore(const std::string& id, bool friends, std::function<void(std::optional<LeaderboardEntry>)> callback);
    // No list when the board cannot be loaded or is empty; names stay empty where no profile came back.
    void LoadLeaderboardScores(const std::string& id, bool friends, std::function<void(std::optional<Entries>)> callback);
    void AwardAchievement(const std::string& id, std::function<void(bool)> callback);

    LocalSocialService& service() { return service_; }

private:
    LocalSocialService service_;
};

}  // namespace ts
