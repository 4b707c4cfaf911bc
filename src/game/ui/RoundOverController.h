#pragma once
#include <array>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class GameManager;
class Label;

// The round-over screen: pays the drop that just ended and shows where the money came from.
class RoundOverController : public Behaviour {
public:
    Weak<Label> WinningsText;
    Weak<Label> Stats1Text;
    Weak<Label> Stats2Text;
    // The payouts of the last drops of this session, oldest first, for the statistics chart.
    static constexpr size_t kRecentPayouts = 20;
    static inline std::deque<double> RecentPayouts;

    // What one drop pays, kind by kind and with its bonuses.
    struct Payout {
        std::array<double, 6> rewards{};  // cuts .. brain damage
        double damageCash = 0;            // D
        double mountainBonus = 0;         // M
        double pickupBonus = 0;           // P
        double landingBonus = 0;          // L
        double total = 0;                 // T
    };
    static Payout Compute(const GameManager& gm);

    // Credits the drop's payout and fills the labels; must run exactly once per drop. The flag changes
    // nothing.
    void Show(bool show);

    static std::string Stats1(const GameManager& gm, const Payout& pay);
    static std::string Stats2(const GameManager& gm, const Payout& pay);
};

}  // namespace ts
