#pragma once
// Builds the HUD as an editor would have laid it out: the scene object named "UI" with its canvas, the
// HUD and the injury feed, its dialogs, and the screen elements they drive. Elements are anchored to the
// screen's edges and centre, so one layout serves portrait and landscape screens.
#include <array>

#include "content/SponsorCardBuilder.h"

namespace ts {

class Button;
class Canvas;
class ClipSaver;
class GameObject;
class Scene;
class ReplayScreenController;
class StatusController;
class Toggle;
class UIController;

struct Hud {
    GameObject* root = nullptr;  // named "UI"
    Canvas* canvas = nullptr;
    UIController* ui = nullptr;
    StatusController* status = nullptr;
    GameObject* roundOver = nullptr;
    Button* nextButton = nullptr;
    Button* replayButton = nullptr;  // the round-over screen's
    ReplayScreenController* replayScreen = nullptr;
    std::array<Button*, 3> replaySpeeds{};  // a quarter, half and full speed
    Button* replayPause = nullptr;
    Button* replayCamera = nullptr;
    Button* replayBack = nullptr;
    Button* replayAgain = nullptr;
    Button* replaySaveClip = nullptr;
    ClipSaver* clipSaver = nullptr;  // records the replay for SAVE CLIP
    Button* switchButton = nullptr;
    Button* startButton = nullptr;
    Button* settingsButton = nullptr;
    Button* settingsBack = nullptr;
    Toggle* audioToggle = nullptr;
    Toggle* bloodToggle = nullptr;
    Toggle* highContrastToggle = nullptr;
    Button* collectOffline = nullptr;
    Button* collectOfflineDoubled = nullptr;
    Button* freeCashButton = nullptr;
    Button* extraCrowdButton = nullptr;
    Button* extraIncomeButton = nullptr;
    GameObject* coinsIcon = nullptr;  // the cash counter's picture
    GameObject* shop = nullptr;
    GameObject* menu = nullptr;  // the town's menu of every dialog
    Button* menuButton = nullptr;
    GameObject* feed = nullptr;  // the container of the injury lines
    SponsorCard sponsor;         // the advert card, over everything
};

// Registers the HUD's icons too.
Hud BuildHud(Scene& scene);

// One line of the injury feed: the template the feed makes its lines from.
GameObject& MakeStatusLine(Scene& scene, GameObject* parent);

}  // namespace ts
