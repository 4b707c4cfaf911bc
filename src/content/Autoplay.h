#pragma once
// Headless play through the real flow: the start button, a launch tap at the screen centre once armed,
// the drop until it ends, the round-over payout and the next button. One JSON line per drop.
#include <cstdint>
#include <iosfwd>

namespace ts {

struct AutoplayOptions {
    int drops = 1;
    uint32_t seed = 1;
    int mountain = -1;  // unlock and select first; -1 keeps the saved one
    int crew = -1;      // set the crew size first; -1 keeps the saved one
    bool everyMountain = false;  // unlock all and play them in turn, from --mountain (or 0) on
};

// Returns the process exit code.
int RunAutoplay(const AutoplayOptions& options, std::ostream& out);

}  // namespace ts
