#pragma once
// Clips of a drop made without a player: the drop played as autoplay plays it, then its replay recorded through
// the replay screen's own SAVE CLIP, as an animated WebP of at most ten seconds.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace ts {

// Why a clip cannot be written to path, or "" when it can: a .webp file in a folder that exists.
std::string ClipPathProblem(const std::string& path);

class Scene;
struct GameScene;

// Presses SAVE CLIP on the replay screen and records the replay until its clip is written. false and the reason
// in error when no clip came of it (the replay would not start again, did not end, or the file failed).
bool RecordReplayClip(Scene& scene, GameScene& game, std::string& error);

struct ClipOptions {
    uint32_t seed = 1;
    std::string out;
    int width = 360;
    int height = 640;
};

// A new game with this seed plays its first drop as autoplay does (the avatar walks onto the start plate, the
// launch tap at the screen centre, the drop to its end and its payout); then REPLAY and SAVE CLIP are pressed
// and the replay is written to options.out. Needs a GL context, which a hidden window gives on a desktop, under
// Xvfb, or through EGL with no display at all. Prints one JSON line with the clip's figures. Returns the process
// exit code.
int RunClip(const ClipOptions& options, std::ostream& out);

}  // namespace ts
