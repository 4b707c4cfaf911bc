#pragma once
// Headless play through the real flow: the avatar walked onto the start plate with the joystick, a
// launch tap at the screen centre once armed, the drop until it ends, the round-over payout and the next
// button. One JSON line per drop; with the tutorial, one per tutorial stage as it completes.
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace ts {

struct AutoplayOptions {
    int drops = 1;
    uint32_t seed = 1;
    int mountain = -1;  // unlock and select first; -1 keeps the saved one
    int crew = -1;      // set the crew size first; -1 keeps the saved one
    bool everyMountain = false;  // unlock all and play them in turn, from --mountain (or 0) on
    std::vector<int> mountains;  // unlock all and play these in turn (a long soak split over processes)
    bool tutorial = false;  // play the tutorial's stages in order instead of drops
    bool replayCheck = false;  // replay each drop from its recording and report whether it ended the same
};

// Returns the process exit code.
int RunAutoplay(const AutoplayOptions& options, std::ostream& out);

}  // namespace ts
