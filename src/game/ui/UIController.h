#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class BlinkController;
class GameManager;
class GameObject;
class Label;
class RoundOverController;

// The HUD: counters, prompts, notices and the drop's screens, and the handlers of its buttons. It keeps no
// game state: every number it shows is read from the game state when it is shown.
class UIController : public Behaviour {
public:
    Weak<RoundOverController> RoundOver;
    Weak<BlinkController> BonusNotification;
    Weak<GameObject> SwitchPlayerButton;
    Weak<GameObject> NotifyDlg;  // child 0 holds the title label, child 1 the details label
    Weak<GameObject> Instructions;
    Weak<GameObject> Instructions2;
    Weak<GameObject> TapToLaunchText;
    Weak<GameObject> Input1;  // the joystick's base; its knob is a child
    Weak<Label> CoinsText;
    Weak<Label> GemsText;
    Weak<Label> Spectating;

    // ---- Display ----
    void UpdateCoins();
    void UpdateGems();
    void UpdateAll();
    void SetSpectator(const std::string& text);
    void ShowBonusNotification();
    void ShowGeneralNotification(const std::string& title, const std::string& details);
    void ShowDropControls(bool show);
    void ShowInputGizmo(bool show);
    void ShowInstructions(bool show);
    void ShowInstructions2(bool show);
    void ShowTapToLaunch(bool show);
    // Showing pays out the drop and fills the screen; hiding returns to the town.
    void ShowRoundOver(bool show);

    // ---- Buttons ----
    void StartLevelPressed();
    void NextRoundPressed();
    void SwitchFocusPressed();

private:
    static GameManager* Game();
};

}  // namespace ts
