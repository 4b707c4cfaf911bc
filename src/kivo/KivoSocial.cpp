/*
 * Turns the local social service's answers into the game's own users and entries and hands them to
 * callbacks. Submitting a score or awarding an achievement needs a login first; without one the
 * call returns and its callback is not run, while the two score loads make no such test here. A
 * missing result is reported as nullopt, with the reason only in the log. The full leaderboard
 * takes two requests, scores and then names, while the player's own score needs one.
 */
#include "kivo/KivoSocial.h"

#include "engine/core/Log.h"
#include "kivo/ServiceQueue.h"

namespace ts {

KivoSocial::KivoSocial(const std::string& dbPath) : service_(dbPath, ServiceQueue::Main()) {}

void KivoSocial::Login(std::function<void(bool, const User&)> callback) {
    // An existing login ends the call here, and callback is not run.
    if (IsLoggedIn()) {
        Log::Info("KivoSocial: Already logged into Social");
        return;
    }
    Log::Info("KivoSocial: Logging into Social");
    service_.Authenticate([this, callback](bool ok) {
        // Stays empty when authentication fails, so callback must look at ok before using it.
        User user;
        if (ok) {
            Log::Info("KivoSocial: Authentication successful");
            user.id = service_.LocalUser().id;
            user.name = service_.LocalUser().name;
        } else {
            Log::Info("KivoSocial: Authentication failed");
        }
        if (callback) callback(ok, user);
    });
}

void KivoSocial::ShowLeaderboards() {
    // The game's own leaderboard dialog is the desktop's leaderboard screen.
    if (IsLoggedIn()) Log::Info("KivoSocial: the leaderboards are shown in the game's own dialog");
}

void KivoSocial::ShowAchievements() {
    if (IsLoggedIn()) Log::Info("KivoSocial: the achievements are shown in the game's own dialog");
}

void KivoSocial::SubmitLeaderboardScore(const std::string& id, int64_t score, std::function<void(bool)> callback) {
    Log::Info("KivoSocial: Submitting leaderboard score {} - {}", id, score);
    if (!IsLoggedIn()) return;
    service_.ReportScore(id, score, [id, callback](bool ok) {
        if (ok)
            Log::Info("KivoSocial: Leaderboard score submitted");
        else
            Log::Warn("KivoSocial: Leaderboard score for {} was not accepted", id);
        if (callback) callback(ok);
    });
}

void KivoSocial::LoadPlayerScore(const std::string& id, bool friends,
                                 std::function<void(std::optional<LeaderboardEntry>)> callback) {
    Log::Info("KivoSocial: Loading leaderboard {}", id);
    LocalSocialService::Query query{id, 1, 2, friends};
    service_.LoadScores(query, [this, callback](bool ok, const LocalSocialService::Scores& result) {
        if (!ok) {
            Log::Warn("KivoSocial: Error loading score");
            if (callback) callback(std::nullopt);
            return;
        }
        // A request that succeeds without a score for this player gives the same nullopt as an
        // error.
        if (!result.localUserScore) {
            Log::Info("KivoSocial: The player has no score on this leaderboard");
            if (callback) callback(std::nullopt);
            return;
        }
        const auto& s = *result.localUserScore;
        LeaderboardEntry entry(s.playerId, s.value, s.rank);
        // The score is the local user's own, so the name comes from the local profile and no
        // LoadUsers request is needed.
        entry.name = service_.LocalUser().name;
        if (callback) callback(entry);
    });
}

void KivoSocial::LoadLeaderboardScores(const std::string& id, bool friends,
                                       std::function<void(std::optional<Entries>)> callback) {
    Log::Info("KivoSocial: Loading leaderboard {}", id);
    LocalSocialService::Query query{id, 1, 20, friends};
    service_.LoadScores(query, [this, callback](bool ok, const LocalSocialService::Scores& result) {
        if (!ok) {
            Log::Warn("KivoSocial: Error loading scores");
            if (callback) callback(std::nullopt);
            return;
        }
        if (result.scores.empty()) {
            Log::Info("KivoSocial: No scores loaded");
            if (callback) callback(std::nullopt);
            return;
        }
        Log::Info("KivoSocial: Got {} scores", result.scores.size());
        Entries entries;
        std::vector<std::string> ids;
        for (const auto& s : result.scores) {
            ids.push_back(s.playerId);
            entries.emplace_back(s.playerId, s.value, s.rank);
        }
        // The lambda owns a copy of entries, since the local one ends with this callback, and is
        // mutable so that names can be written into that copy.
        service_.LoadUsers(ids, [entries, callback](bool found, const std::vector<LocalSocialService::Profile>& users) mutable {
            // Without profiles the scores still count: the entries keep empty names.
            if (!found) Log::Warn("KivoSocial: Error loading the players' names");
            // Matched by id, so the profiles may come in a different order or be incomplete: with
            // scores for a and b and a profile for b alone, only b gets a name.
            for (auto& e : entries)
                for (const auto& u : users)
                    if (u.id == e.id) {
                        e.name = u.name;
                        break;
                    }
            if (callback) callback(entries);
        });
    });
}

void KivoSocial::AwardAchievement(const std::string& id, std::function<void(bool)> callback) {
    if (!IsLoggedIn()) return;
    service_.ReportAchievement(id, 100.0, std::move(callback));
}

}  // namespace ts
