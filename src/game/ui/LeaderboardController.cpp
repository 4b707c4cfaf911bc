/*
 * Fills the visible rows with a window of the ranking around the player. UpdateLeaderboard builds
 * the score table on first use, finds the player's rank, picks the row the player takes and gives
 * the remaining rows to the opponents on either side. Names are drawn from a fixed seed, and the
 * game's own random state is put back at the end.
 */
#include "game/ui/LeaderboardController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"

namespace ts {

namespace {
void SetChildText(GameObject& row, int child, const std::string& text) {
    Transform* t = row.transform().GetChild(child);
    if (Label* l = t ? t->gameObject().GetInChildren<Label>(true) : nullptr) l->SetText(text);
}
constexpr Color kPlayerTint{0.2f, 1, 0.2f, 1};
constexpr Color kOpponentTint{1, 1, 1, 1};
}  // namespace

// Scores fall as the index grows, which GetPosition relies on: the last entry is 1000, the one
// before it 1125.
void LeaderboardController::Generate() {
    for (int k = 0; k < kOpponents; ++k) Scores[static_cast<size_t>(k)] = 1000.0 * std::pow(1.125, 999 - k);
    Generated = true;
}

// Returns how many opponents stand above the player, from 0 to kOpponents. A tie leaves the player
// below the opponent.
int LeaderboardController::GetPosition() const {
    for (int k = 0; k < kOpponents; ++k)
        if (GameManager::Progress().TotalCoins > Scores[static_cast<size_t>(k)]) return k;
    return kOpponents;
}

void LeaderboardController::UpdateLeaderboard() {
    if (!Generated) Generate();
    // The board's names come from a generator of their own: reseeding the game's would make every injury,
    // colour and timer after a look at the board repeat.
    Random::State game = Random::GetState();
    Random::InitState(kNameSeed);
    // Never more rows than there are ranks to show (the opponents and the player).
    int n = std::min(static_cast<int>(Rows.size()), kOpponents + 1);
    int a = GetPosition();
    // The player sits in the third row, higher near the top and lower near the end. With 10 rows,
    // position 500 gives row 2 and ranks 499 to 508; position 995 gives row 4, so that the last
    // row is rank 1001.
    int b = a > kOpponents - n ? n + a - (kOpponents + 1) : (a < 2 ? a : 2);
    b = std::clamp(b, 0, std::max(n - 1, 0));
    int i = std::max(a - b, 0);
    int first = i;
    for (int r = 0; r < n; ++r) {
        GameObject* row = Rows[static_cast<size_t>(r)].Get();
        double score;
        std::string name;
        bool player = r == b;
        if (player) {
            name = "You";
            score = GameManager::Progress().TotalCoins;
        } else {
            name = "Player" + std::to_string(Random::Range(1, 10000));
            score = i < kOpponents ? Scores[static_cast<size_t>(i)] : 0;
            // Moves on for opponents only, so the player's row uses up no entry of Scores.
            ++i;
        }
        // Skipped only after the name is drawn, so a missing row does not shift the names below
        // it.
        if (!row) continue;
        SetChildText(*row, 1, std::to_string(first + 1 + r));
        SetChildText(*row, 2, name);
        SetChildText(*row, 3, "$" + Utils::NumberToString(score, false));
        if (Image* img = row->Get<Image>()) img->SetColor(player ? kPlayerTint : kOpponentTint);
    }
    Random::SetState(game);
}

}  // namespace ts
