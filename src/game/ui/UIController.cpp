/*
 * Shows the game's figures, notices and prompts on the HUD, and polls the keys that back out of
 * dialogs. Each frame Update reads those keys, applies the readability settings and measures the
 * frame rate; everything else runs when called. Widgets are weak references written through small
 * helpers that skip a missing one, so a HUD without some widget still works. The general notice is
 * one shared dialog, and its title text decides whether a later update or hide still applies to
 * it.
 */
#include "game/core/CurrentGame.h"
#include "game/ui/UIController.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIContrast.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/BlinkController.h"
#include "game/behaviours/DisableAfterTimeController.h"
#include "game/core/GameManager.h"
#include "game/core/Idle.h"
#include "game/core/Utils.h"
#include "game/ui/AchievementsController.h"
#include "engine/input/Input.h"

namespace ts {

namespace {
void Show(const Weak<GameObject>& object, bool show) {
    if (GameObject* g = object.Get()) g->SetActive(show);
}

// Null when the parent has no child at that index or the child holds no label, so callers test the
// result.
Label* ChildLabel(GameObject& parent, int index) {
    Transform* child = parent.transform().GetChild(index);
    return child ? child->gameObject().GetInChildren<Label>(true) : nullptr;
}

void Write(const Weak<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->SetText(text);
}
}  // namespace

GameManager* UIController::Game() { return CurrentGame(); }

void UIController::Start() {
    // Starts the first frame-rate window here, so that it does not count from time zero.
    PrevTime = Time::time;
    if (!AchievementName)
        AchievementName = [](int a) { return std::string(AchievementsController::Names[static_cast<size_t>(a)]); };
}

void UIController::ReadBackOut() {
    if (Input::GetKeyDown(Key::Escape) || Input::GetPadButtonDown(PadButton::B)) CloseTopDialog();
    // A pad's Start opens the settings, as the gear does, and closes them again.
    if (Input::GetPadButtonDown(PadButton::Start)) {
        GameObject* settings = SettingsDialog.Get();
        // Goes through the button handlers rather than just showing or hiding the dialog, because
        // they also stop and restart the clock.
        if (settings && settings->activeInHierarchy()) BackFromSettingsPressed();
        else SettingsButtonPressed();
    }
}

// Runs each frame, so a changed setting shows without anyone telling the HUD. The saved scale is a
// percentage: 110 becomes 1.1, and the canvas is touched only when its value differs.
void UIController::ApplyReadability() {
    GameManager* gm = Game();
    if (!gm) return;
    if (Canvas* canvas = gameObject().Get<Canvas>()) {
        float scale = static_cast<float>(gm->UiScale()) / 100.f;
        if (canvas->userScale() != scale) canvas->SetUserScale(scale);
    }
    UIContrast::SetHigh(gm->HighContrast());
}

void UIController::Update() {
    ReadBackOut();
    ApplyReadability();
    // Runs goes to 0 below and is then incremented to 1, so this holds once in 20 frames. Twenty
    // frames in 0.5 s give 1 / 0.025 = 40.
    if (Runs == 20) {
        double elapsed = Time::time - PrevTime;
        // A stopped clock (the settings dialog) measures nothing: the label goes blank, as a rate of 0 does.
        // The frame times are floats: 20 frames of 0.025 s add up to a hair over 0.5 s, and a rate of
        // 39.99999 must still read 40, so the truncation forgives a millionth.
        double rate = elapsed > 0 ? 1.0 / (elapsed / 20.0) : 0;
        // The cap of 1e9 keeps a tiny elapsed time from giving a rate that does not fit an int.
        int fps = static_cast<int>(std::min(rate * (1 + 1e-6), 1e9));
        Write(FPS, fps == 0 ? std::string() : std::to_string(fps));
        PrevTime = Time::time;
        Runs = 0;
    }
    ++Runs;
}

void UIController::UpdateCoins() {
    GameManager* gm = Game();
    if (gm) Write(CoinsText, Utils::NumberToString(gm->Coins(), false));
}

void UIController::UpdateGems() {
    GameManager* gm = Game();
    if (gm) Write(GemsText, std::to_string(gm->Gems()));
}

void UIController::UpdateAll() {
    UpdateCoins();
    UpdateGems();
}

// Reads the same PurchaseLevel that FreeCashReward pays by, so it has to run again whenever that
// level rises.
void UIController::UpdateCashButton() {
    Write(FreeCashText, Utils::NumberToString(Idle::GetCashReward(GameManager::Progress().PurchaseLevel), false));
}

void UIController::SetSpectator(const std::string& text) { Write(Spectating, text); }

void UIController::SetBonusBar(float pos) {
    if (Image* bar = BonusBar.Get()) bar->SetFillAmount(pos);
}

void UIController::ShowBonusNotification() {
    if (BlinkController* notice = BonusNotification.Get()) notice->Show(2);
}

void UIController::ShowAchievementNotification(int achievement) {
    GameObject* popup = AchievementNotification.Get();
    if (!popup) return;
    // The number indexes both the names and the saved levels, so one out of range is refused
    // before the popup opens.
    if (achievement < 0 || achievement >= GameManager::kAchievementCount) {
        Log::Warn("UIController: no achievement {} to announce", achievement);
        return;
    }
    popup->SetActive(true);
    std::string name = AchievementName ? AchievementName(achievement) : std::string();
    int level = GameManager::Progress().Achievements[static_cast<size_t>(achievement)];
    // Name and level are joined with nothing between them; the blank must come from the end of the
    // name.
    if (Label* l = ChildLabel(*popup, 1)) l->SetText(name + std::to_string(level));
}

void UIController::ShowGeneralNotification(const std::string& title, const std::string& details) {
    GameObject* dialog = NotifyDlg.Get();
    if (!dialog) {
        Log::Warn("UIController: no notification dialog for '{}'", title);
        return;
    }
    // Read before SetActive, after which the dialog would count as shown in every case. Only a
    // notice already up has its timer restarted here.
    const bool wasShown = dialog->activeSelf();
    dialog->SetActive(true);
    // A notice that replaces the one showing gets its full time too.
    if (auto* timer = wasShown ? dialog->Get<DisableAfterTimeController>() : nullptr) timer->Restart();
    if (Label* l = ChildLabel(*dialog, 0)) l->SetText(title);
    if (Label* l = ChildLabel(*dialog, 1)) l->SetText(details);
}

namespace {
// The notice, when it shows with that title.
GameObject* NoticeTitled(const Weak<GameObject>& notice, const std::string& title) {
    GameObject* dialog = notice.Get();
    if (!dialog || !dialog->activeSelf()) return nullptr;
    Label* heading = ChildLabel(*dialog, 0);
    // The title on screen is the notice's only identity: once another notice has taken over the
    // dialog, calls meant for the old one find nothing and do nothing.
    return heading && heading->text() == title ? dialog : nullptr;
}
}  // namespace

void UIController::UpdateGeneralNotification(const std::string& title, const std::string& details) {
    if (GameObject* dialog = NoticeTitled(NotifyDlg, title))
        if (Label* l = ChildLabel(*dialog, 1)) l->SetText(details);
}

void UIController::HideGeneralNotification(const std::string& title) {
    if (GameObject* dialog = NoticeTitled(NotifyDlg, title)) dialog->SetActive(false);
}

void UIController::ShowNotificationUntilTapped(const std::string& title, const std::string& details) {
    // Must come before the timer is changed, since showing a notice over another restarts that
    // timer. Infinity less any frame time is still infinity, so a countdown from it does not end.
    ShowGeneralNotification(title, details);
    GameObject* dialog = NotifyDlg.Get();
    if (auto* timer = dialog ? dialog->Get<DisableAfterTimeController>() : nullptr)
        timer->Timer = std::numeric_limits<float>::infinity();
}

// The amount is written even when show is false.
void UIController::ShowOfflineCoinsRewardDialog(bool show, double coins) {
    Write(OfflineCoinsText, "$" + Utils::NumberToString(coins, false));
    Show(OfflineCoinsRewardDialog, show);
}

void UIController::SetMessageDialogText(const std::string& text) {
    Show(MessageDialog, true);
    Write(MessageDialogText, text);
}

void UIController::SetOverlayDialogText(const std::string& text) {
    GameObject* overlay = OverlayDialog.Get();
    if (!overlay) return;
    overlay->SetActive(true);
    Write(OverlayDialogText, text);
    // Restarted on every call, so a text that replaces another gets its full time as well.
    if (auto* timer = overlay->Get<DisableAfterTimeController>()) timer->Restart();
}

void UIController::ShowDropControls(bool show) { Show(SwitchPlayerButton, show); }
void UIController::ShowInputGizmo(bool show) { Show(Input1, show); }
void UIController::ShowInstructions(bool show) { Show(Instructions, show); }
void UIController::ShowInstructions2(bool show) { Show(Instructions2, show); }
void UIController::ShowShopHelpArrow(bool show) { Show(ShopHelpArrow, show); }
void UIController::ShowTapToLaunch(bool show) {
    Show(TapToLaunchText, show);
    // On the platform the pad's A throws: a focus ring left on a HUD button would take it instead.
    if (show) UISystem::Of(scene()).Select(nullptr);
}
void UIController::ShowAdError(bool show) { Show(AdError, show); }

// Only x and y reach the joystick; the depth is dropped.
void UIController::UpdateInputGizmo(Vec3 startPos, Vec3 currentPos) {
    joystick_.Place(Input1.Get(), Input2.Get(), {startPos.x, startPos.y}, {currentPos.x, currentPos.y});
}

}  // namespace ts
