#pragma once
// Clips of a drop: the view the player sees (the scene and its HUD) from the launch tap until the crew lies
// still and the payout shows, as an animated WebP of at most ten seconds.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/app/ClipRecorder.h"

namespace ts {

class Scene;
struct GameScene;

// How long the clip stays on the round-over screen after the drop ends.
constexpr double kClipTailSeconds = 1.0;

// Why a clip cannot be written to path, or "" when it can: a .webp file in a folder that exists.
std::string ClipPathProblem(const std::string& path);

// Frames the scene (a frame is one step of advance()) and takes the clip's pictures until the drop has ended
// and kClipTailSeconds have passed, or the clip is full. The clip's clock is the unscaled game clock, so a
// slow-motion moment in the game is slow in the clip too. Returns false when a picture failed.
bool RecordDrop(GameScene& game, ClipRecorder& clip, const std::function<void()>& advance);

struct ClipOptions {
    uint32_t seed = 1;
    std::string out;
    int width = 360;
    int height = 640;
};

// A new game with this seed plays its first drop as autoplay does (the avatar walks onto the start plate, the
// launch tap at the screen centre) and the drop is written to options.out. Needs a GL context, which a hidden
// window gives on a desktop, under Xvfb, or through EGL with no display at all. Prints one JSON line with the
// clip's figures. Returns the process exit code.
int RunClip(const ClipOptions& options, std::ostream& out);

}  // namespace ts
