#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "game/core/eUpgradePlate.h"
#include "game/ui/VirtualJoystick.h"

namespace ts {

class BlinkController;
class DisableAfterTimeController;
class GameManager;
class GameObject;
class Image;
class Label;
class RoundOverController;
class ReplayScreenController;
class Toggle;

// The HUD: counters, prompts, notices, dialogs and the drop's screens, and the handlers of its buttons.
// It keeps no game state: every number it shows is read from the game state when it is shown.
class UIController : public Behaviour {
public:
    Weak<RoundOverController> RoundOver;
    Weak<ReplayScreenController> ReplayScreen;
    Weak<GameObject> SkinsMenu;
    Weak<GameObject> OfflineCoinsRewardDialog;
    Weak<Label> OfflineCoinsText;
    Weak<GameObject> SettingsDialog;
    Weak<Toggle> AudioToggle;
    Weak<Toggle> BloodToggle;
    Weak<Toggle> TapToMoveToggle;
    Weak<Toggle> HighContrastToggle;
    Weak<Label> UiScaleText;
    Weak<Image> BonusBar;
    Weak<BlinkController> BonusNotification;
    Weak<GameObject> SwitchPlayerButton;
    Weak<GameObject> AchievementNotification;  // child 1 holds the text label
    Weak<GameObject> NotifyDlg;  // child 0 holds the title label, child 1 the details label
    Weak<GameObject> Instructions;
    Weak<GameObject> Instructions2;
    Weak<GameObject> ShopHelpArrow;
    Weak<GameObject> AdError;
    Weak<GameObject> TapToLaunchText;
    Weak<Label> FPS;
    Weak<Label> CoinsText;
    Weak<Label> GemsText;
    Weak<Label> FreeCashText;
    Weak<Label> Spectating;
    Weak<Label> MountainNameText;
    Weak<GameObject> MessageDialog;
    Weak<Label> MessageDialogText;
    Weak<GameObject> OverlayDialog;
    Weak<Label> OverlayDialogText;
    Weak<GameObject> Input1;  // the joystick's base; its knob is a child
    Weak<GameObject> Input2;
    Weak<GameObject> HireExtraPeopleDlg;
    Weak<GameObject> StatsDlg;
    Weak<GameObject> AchievementsDlg;
    Weak<GameObject> LeaderboardDlg;
    Weak<GameObject> HospitalDlg;
    Weak<GameObject> UpgradesDlg;
    Weak<GameObject> EnhancementsDlg;
    Weak<GameObject> MountainsDlg;
    Weak<GameObject> Shop;
    Weak<GameObject> TownMenu;
    // The name an achievement is shown with, blank-terminated; set by whoever owns the achievement names.
    std::function<std::string(int)> AchievementName;
    // Where the maker's other game can be had; opened by the game advert button.
    std::string OtherGameAddress;
    // Where the game's own store page is: the review prompt's "rate" opens it.
    std::string ReviewAddress;
    // Opens an address outside the game; the platform layer sets it. Unset: the address is only logged.
    std::function<void(const std::string&)> OpenAddress;
    // What Escape closes: the dialogs in drawing order, each with the steps its own close button runs.
    struct EscapeClose {
        Weak<GameObject> dialog;
        std::function<void()> close;
    };
    std::vector<EscapeClose> EscapeCloses;

    // Frame-rate measurement (code). Double: a float clock is too coarse for this after a few hours of play.
    double PrevTime = 0;
    int Runs = 1;

    // ---- Display ----
    void UpdateCoins();
    void UpdateGems();
    void UpdateAll();
    void UpdateCashButton();
    void SetSpectator(const std::string& text);
    void SetBonusBar(float pos);
    void ShowBonusNotification();
    void ShowAchievementNotification(int achievement);
    void ShowGeneralNotification(const std::string& title, const std::string& details);
    // New details for the notice with that title, if it is still showing (a progress that moves on); a notice
    // the player closed stays closed.
    void UpdateGeneralNotification(const std::string& title, const std::string& details);
    // Closes the notice if it is the one with that title.
    void HideGeneralNotification(const std::string& title);
    // The same notice, kept up until the player taps it away: for news the player must not miss.
    void ShowNotificationUntilTapped(const std::string& title, const std::string& details);
    void ShowOfflineCoinsRewardDialog(bool show, double coins);
    void SetMessageDialogText(const std::string& text);
    void SetOverlayDialogText(const std::string& text);
    void ShowDropControls(bool show);
    void ShowInputGizmo(bool show);
    // Screen pixels, y up; startPos is where the touch began.
    void UpdateInputGizmo(Vec3 startPos, Vec3 currentPos);
    void ShowInstructions(bool show);
    void ShowInstructions2(bool show);
    void ShowShopHelpArrow(bool show);
    void ShowTapToLaunch(bool show);
    void ShowAdError(bool show);
    // Showing pays out the drop and fills the screen; hiding returns to the town.
    void ShowRoundOver(bool show);
    void ShowSettingsDialog(bool show);
    void UpdateSettingsDialog();
    bool UpgradeStartBods(bool no_cost);
    void AddEscapeClose(GameObject& dialog, std::function<void()> close);
    // Closes the top-most open dialog as its close button would; false when none is open.
    bool CloseTopDialog();
    // Only http and https addresses, with nothing in them a browser or shell would split on.
    static bool IsWebAddress(const std::string& address);
    bool OpenWebAddress(const std::string& address);

    // ---- Plate dialogs: hiding one reports its plate to the tutorial ----
    void ShowHireExtraPeopleDlg(bool show);
    void ShowStatsDlg(bool show);
    void ShowAchievementsDlg(bool show);
    void ShowHospitalDlg(bool show);
    void ShowLeaderboardDlg(bool show);
    void ShowUpgradesDlg(bool show);
    void ShowEnhancementsDlg(bool show);
    void ShowMountainsDlg(bool show);

    // ---- Buttons ----
    void StartLevelPressed();
    void NextRoundPressed();
    // The round-over screen's replay of the drop just paid.
    void ReplayPressed();
    void SettingsButtonPressed();
    void BackFromSettingsPressed();
    void AudioTogglePressed();
    void BloodTogglePressed();
    void TapToMoveTogglePressed();
    void HighContrastTogglePressed();
    // One step (10 %) bigger or smaller; the HUD takes the new size on the next frame.
    void UiScaleStepPressed(int steps);
    void HideMessageDialogPressed();
    void CustomiseCrowdMembersPressed();
    void HideCustomiseCrowdMembersPressed();
    void ShowShopPressed();
    void HideShopPressed();
    void CollectOfflineCoinsPressed(bool doubled);
    void BuyCoinsPressed();
    void BuyExtraCrowdPressed();
    void BuyExtraIncomePressed();
    void BackFromAdErrorPressed();
    void SwitchFocusPressed();
    void OpenGameAdPressed();

protected:
    void Start() override;
    void Update() override;

private:
    static GameManager* Game();
    void ShowPlateDialog(const Weak<GameObject>& dialog, bool show, eUpgradePlate plate);
    void FreeCashReward(bool success);
    static void SendEvent(const char* name);
    void ApplySetting(const Weak<Toggle>& toggle, void (GameManager::*set)(bool));
    // The readability settings as saved, onto the HUD's canvas and the UI's look.
    void ApplyReadability();
    // The pad's B and the Escape key back out of the dialog on top; the pad's Start opens the settings.
    void ReadBackOut();

    VirtualJoystick joystick_;
};

}  // namespace ts
