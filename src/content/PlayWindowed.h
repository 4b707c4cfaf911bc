#pragma once
// The game in a window, and single pictures of its views for screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace ts {

struct PlayOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
};

// Returns the process exit code; a window that cannot be opened is explained on stderr.
int RunPlay(const PlayOptions& options);

struct ScreenshotOptions {
    std::string view = "drop";  // one of ScreenshotViews()
    std::string out;
    int width = 540;
    int height = 960;
    uint32_t seed = 1;
    int uiScale = 0;            // per cent; 0 keeps the save's
    bool highContrast = false;  // the high-contrast look, whatever the save says
    bool gamepad = false;       // as a player with a game controller sees it: its prompts and the focus ring
    int crew = 0;  // 0: a new game's crew
};

int RunScreenshot(const ScreenshotOptions& options);

class Scene;
struct GameScene;
// Plays a freshly built game headless up to the moment a view shows: "town" as it opens, "launch" with
// the crew on the platform waiting for the tap, "crew" a close look at a few of them (no HUD), "drop" with the
// crew mid-fall, "roundover" after a whole drop, "settings" the town with the settings dialog open.
void PlayToView(const std::string& view, Scene& scene, GameScene& game);
// The views PlayToView knows.
const std::vector<std::string>& ScreenshotViews();

}  // namespace ts
