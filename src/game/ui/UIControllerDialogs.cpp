// The HUD's dialogs: the round-over screen, settings, and the dialogs the town's plates open.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialManager.h"
#include "game/core/Utils.h"
#include "game/ui/Purchases.h"
#include "game/ui/RoundOverController.h"
#include "game/ui/UIController.h"

namespace ts {

// Showing and hiding are not mirror images. Showing runs the screen, while hiding deactivates it
// and moves on to the upgrades, which happens even when the screen is gone. The object is made
// active before Show(true) is called on it.
void UIController::ShowRoundOver(bool show) {
    RoundOverController* screen = RoundOver.Get();
    if (screen) screen->gameObject().SetActive(show);
    if (show) {
        if (screen)
            screen->Show(true);
        else
            Log::Error("UIController: no round-over screen, the drop is not paid");
        return;
    }
    if (GameManager* gm = Game()) gm->GotoUpgrades();
}

void UIController::ShowSettingsDialog(bool show) {
    // The toggles are filled in before the dialog becomes active, so it never appears with the
    // values of an earlier opening.
    if (show) UpdateSettingsDialog();
    if (GameObject* dialog = SettingsDialog.Get()) dialog->SetActive(show);
    AudioManager::PlayClick(eAudio::Click2);
}

void UIController::UpdateSettingsDialog() {
    GameManager* gm = Game();
    if (!gm) return;
    // Without notifying: showing the dialog is no change of setting, and must not save.
    if (Toggle* t = AudioToggle.Get()) t->SetIsOnWithoutNotify(gm->AudioOn());
    if (Toggle* t = BloodToggle.Get()) t->SetIsOnWithoutNotify(gm->BloodOn());
    if (Toggle* t = TapToMoveToggle.Get()) t->SetIsOnWithoutNotify(gm->TapToMove());
    if (Toggle* t = HighContrastToggle.Get()) t->SetIsOnWithoutNotify(gm->HighContrast());
    if (Label* l = UiScaleText.Get()) l->SetText(Utils::Percent(gm->UiScale()));
}

// The click sounds whether or not the purchase goes through; the result of Buy tells the caller
// which it was.
bool UIController::UpgradeStartBods(bool no_cost) {
    AudioManager::PlayClick(eAudio::Click1);
    return Purchases::Buy({ePurchaseType::Crowd}, no_cost);
}

// Call this in drawing order, because CloseTopDialog searches from the back. The entry holds the
// dialog weakly and stays registered after a close, so one registration serves every later
// opening. An empty close means the dialog is simply deactivated.
void UIController::AddEscapeClose(GameObject& dialog, std::function<void()> close) {
    EscapeCloses.push_back({Weak<GameObject>(&dialog), std::move(close)});
}

// Closes at most one dialog per call and returns false when none was open. With A, B and C
// registered in that order and only A and B showing, C is skipped and B closes.
bool UIController::CloseTopDialog() {
    // Registered in drawing order: the last one open is the one on top.
    for (auto it = EscapeCloses.rbegin(); it != EscapeCloses.rend(); ++it) {
        GameObject* g = it->dialog.Get();
        // A dialog that is itself active but sits under a hidden parent is not on screen, so it
        // must not use up the key press.
        if (!g || !g->activeInHierarchy()) continue;
        // Run from a copy, so a close that changes EscapeCloses cannot destroy the function while
        // it is running.
        auto close = it->close;
        if (close) close();
        else g->SetActive(false);
        return true;
    }
    return false;
}

void UIController::ShowPlateDialog(const Weak<GameObject>& dialog, bool show, eUpgradePlate plate) {
    if (GameObject* g = dialog.Get()) g->SetActive(show);
    // Reported even when the dialog was already closed: the plate's goal is met by visiting it.
    if (!show) TutorialManager::CompleteStage(plate);
}

// Each wrapper ties a dialog to the plate whose stage is completed on closing, so a wrong pairing
// would complete another plate's stage.
void UIController::ShowHireExtraPeopleDlg(bool show) { ShowPlateDialog(HireExtraPeopleDlg, show, eUpgradePlate::HirePeople); }
void UIController::ShowStatsDlg(bool show) { ShowPlateDialog(StatsDlg, show, eUpgradePlate::ShowStats); }
void UIController::ShowAchievementsDlg(bool show) { ShowPlateDialog(AchievementsDlg, show, eUpgradePlate::ShowAchievements); }
void UIController::ShowHospitalDlg(bool show) { ShowPlateDialog(HospitalDlg, show, eUpgradePlate::Hospital); }
void UIController::ShowLeaderboardDlg(bool show) { ShowPlateDialog(LeaderboardDlg, show, eUpgradePlate::Leaderboard); }
void UIController::ShowUpgradesDlg(bool show) { ShowPlateDialog(UpgradesDlg, show, eUpgradePlate::Upgrades); }
void UIController::ShowEnhancementsDlg(bool show) { ShowPlateDialog(EnhancementsDlg, show, eUpgradePlate::Enhancements); }
void UIController::ShowMountainsDlg(bool show) { ShowPlateDialog(MountainsDlg, show, eUpgradePlate::ShowMountains); }

}  // namespace ts
