#pragma once
// The leaderboard: the player's lifetime cash ranked against a fixed table of 1000 generated opponents,
// whose names come from a generator of its own, so the board reads the same every time it is opened.
#include <array>
#include <vector>

#include "engine/core/Weak.h"
#include "game/ui/DialogController.h"

namespace ts {

class GameObject;

class LeaderboardController : public DialogController {
public:
    static constexpr int kOpponents = 1000;
    static constexpr uint32_t kNameSeed = 1234;

    // The board's rows, top first: each with a background image and children 1 rank, 2 name, 3 score labels.
    std::vector<Weak<GameObject>> Rows;
    std::array<double, kOpponents> Scores{};
    bool Generated = false;

    void Generate();
    int GetPosition() const;
    void UpdateLeaderboard();
    void UpdateUI() override { UpdateLeaderboard(); }
};

}  // namespace ts
