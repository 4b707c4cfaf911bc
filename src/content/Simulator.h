#pragma once
// The balance simulator: a bot plays the real game headless for hours of play, spending its cash through
// the same dialog handlers a player presses, and reports how the game's progress unfolds.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace ts {

class Scene;
struct GameScene;

struct SimulateOptions {
    double hours = 1;
    uint32_t seed = 1;
    std::string strategy = "greedy";  // greedy, crew-first or upgrades-first
    std::string out = ".";
};

// One drop of the run, after the shopping before it.
struct SimRow {
    double time = 0;  // seconds of play
    int drop = 0;
    int mountain = 0;
    int unlocked = 1;
    int crew = 0;
    double payout = 0;
    double coins = 0;
    int upgrades = 0;  // upgrade levels bought
    int enhancements = 0;
    int income = 0;
    double health = 0;
    double wallMs = 0;
};

// Play time from the end of one drop to the start of the next: walking through town to the shops and the
// start plate, which the bot does not walk.
constexpr double kTownSeconds = 20;

const std::vector<std::string>& SimulateStrategies();

// Spends what the strategy buys now, pressing the dialogs' buttons; returns the purchases made.
int SpendCash(GameScene& game, const std::string& strategy);

// Writes progress.csv and progress.png into options.out and one summary line per hour to out.
int RunSimulate(const SimulateOptions& options, std::ostream& out);

// The chart of a run: cash on a log scale and crew size against play time, mountain unlocks marked.
bool RenderProgressChart(const std::vector<SimRow>& rows, const std::string& title, const std::string& path);

}  // namespace ts
