// The handlers of the HUD's buttons: Click1 confirms, Click2 backs out.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Idle.h"
#include "game/core/TutorialManager.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/PlayerController.h"
#include "game/ui/AchievementsController.h"
#include "game/ui/Analytics.h"
#include "game/ui/Purchases.h"
#include "game/ui/ReplayScreenController.h"
#include "game/ui/UIController.h"

namespace ts {

void UIController::StartLevelPressed() {
    if (GameManager* gm = Game()) gm->StartGame();
    AudioManager::PlayClick(eAudio::Click2);
}

void UIController::SendEvent(const char* name) { Analytics::Send(name); }

// The round-over screen is hidden before NextRound moves the game on. The advert comes after both,
// and nothing below depends on its outcome.
void UIController::NextRoundPressed() {
    ShowRoundOver(false);
    if (GameManager* gm = Game()) gm->NextRound();
    AudioManager::PlayClick(eAudio::Click1);
    GameManager::ShowAd(nullptr);
    SendEvent("NextRound");
}

void UIController::ReplayPressed() {
    if (ReplayScreenController* screen = ReplayScreen.Get()) screen->Open();
    SendEvent("Replay");
}

// Freezes the game clock while the dialog is open. Whatever closes the dialog has to go through
// BackFromSettingsPressed, which sets the clock going again; hiding the dialog alone would leave
// the game frozen.
void UIController::SettingsButtonPressed() {
    Time::timeScale = 0;
    ShowSettingsDialog(true);
}

void UIController::BackFromSettingsPressed() {
    // Normal speed is set first and the replay may then override it. In the other order a paused
    // or slowed replay would jump to full speed.
    Time::timeScale = 1;
    // A replay runs at its own speed, or stays paused.
    if (ReplayScreenController* replay = ReplayScreen.Get()) replay->ResumeTime();
    ShowSettingsDialog(false);
    AudioManager::PlayClick(eAudio::Click2);
}

void UIController::AudioTogglePressed() { ApplySetting(AudioToggle, &GameManager::SetAudioOn); }
void UIController::BloodTogglePressed() { ApplySetting(BloodToggle, &GameManager::SetBloodOn); }
void UIController::TapToMoveTogglePressed() { ApplySetting(TapToMoveToggle, &GameManager::SetTapToMove); }

void UIController::HighContrastTogglePressed() { ApplySetting(HighContrastToggle, &GameManager::SetHighContrast); }

// Steps may be negative: from 100, a step of -1 asks for 90. The dialog is refreshed after the
// change, and the canvas takes the size from ApplyReadability on a later Update.
void UIController::UiScaleStepPressed(int steps) {
    GameManager* gm = Game();
    if (!gm) return;
    gm->SetUiScale(gm->UiScale() + 10 * steps);
    AudioManager::PlayClick(eAudio::Click1);
    UpdateSettingsDialog();
    gm->SaveGame();
}

// The toggle is the source of the new value: its present state goes to the given GameManager
// setter and is saved at once. With no game or no toggle nothing changes.
void UIController::ApplySetting(const Weak<Toggle>& toggle, void (GameManager::*set)(bool)) {
    GameManager* gm = Game();
    Toggle* t = toggle.Get();
    if (!gm || !t) return;
    (gm->*set)(t->isOn());
    gm->SaveGame();
}

void UIController::HideMessageDialogPressed() {
    if (GameObject* overlay = OverlayDialog.Get()) overlay->SetActive(false);
}

void UIController::CustomiseCrowdMembersPressed() {
    // Showing the menu refreshes it from the crew's tables.
    if (GameObject* menu = SkinsMenu.Get()) menu->SetActive(true);
    AudioManager::PlayClick(eAudio::Click1);
    SendEvent("Customise");
}

void UIController::HideCustomiseCrowdMembersPressed() {
    if (GameObject* menu = SkinsMenu.Get()) menu->SetActive(false);
    AudioManager::PlayClick(eAudio::Click2);
    // Always, changed or not: the crowd takes on what the screen shows, and the save keeps it.
    if (GameManager* gm = Game()) {
        if (gm->PlayerController) gm->PlayerController->UpdateAll();
        gm->SaveGame();
    }
    // Reported even when there is no game or menu, so the tutorial does not hang on either.
    TutorialManager::CompleteStage(eUpgradePlate::ShowSkins);
}

void UIController::ShowShopPressed() {
    AudioManager::PlayClick(eAudio::Click1);
    SendEvent("Shop");
    if (GameObject* shop = Shop.Get()) shop->SetActive(true);
}

void UIController::HideShopPressed() {
    AudioManager::PlayClick(eAudio::Click2);
    if (GameObject* shop = Shop.Get()) shop->SetActive(false);
    if (GameManager* gm = Game()) gm->SaveGame();
}

void UIController::CollectOfflineCoinsPressed(bool doubled) {
    if (GameManager* gm = Game()) gm->AwardOfflineCoins(doubled);
    AudioManager::PlayClick(eAudio::Click1);
    SendEvent("CollectedOffline");
    // The tutorial is called on after the award, whether or not the coins were doubled.
    TutorialManager::ShowStage(true);
}

void UIController::BuyCoinsPressed() {
    Analytics::Send("BuyCoins");
    // The advert may answer long after the press, when this HUD may be gone. The weak reference
    // then comes back empty and the answer is ignored, where a plain this would dangle.
    Purchases::RequestAdvert([self = Weak<UIController>(this)](bool success) {
        if (UIController* ui = self.Get()) ui->FreeCashReward(success);
    });
}

// Pays out the free cash once the advert has answered. The order matters: the reward is worked out
// from the present PurchaseLevel, then the level rises, and only then is the button rewritten, so
// it offers the next reward. Raising the level first would pay a different amount from the one on
// the button.
void UIController::FreeCashReward(bool success) {
    GameManager* gm = Game();
    if (!success || !gm) {
        Analytics::Send("BuyCoinsFailed");
        // The player sees the error only when the advert itself failed; a missing game is just
        // reported to analytics.
        if (!success) ShowAdError(true);
        return;
    }
    gm->AddCoins(Idle::GetCashReward(GameManager::Progress().PurchaseLevel), true);
    AchievementsController::UpdateAchievements();
    SaturatingAdd(GameManager::Progress().PurchaseLevel, 1);
    // Saved after coins and level have both changed, so this save holds the two together.
    gm->SaveMinGame();
    UpdateCashButton();
    Purchases::RefreshAll();
    Analytics::Send("BuyCoinsSuccess");
}

// Both advert grants are free, whatever their cash price, and go the way every purchase goes.
void UIController::BuyExtraCrowdPressed() { Purchases::BuyWithAdvert({ePurchaseType::Crowd}); }
void UIController::BuyExtraIncomePressed() { Purchases::BuyWithAdvert({ePurchaseType::Offline}); }

void UIController::BackFromAdErrorPressed() {
    AudioManager::PlayClick(eAudio::Click2);
    ShowAdError(false);
}

void UIController::SwitchFocusPressed() {
    AudioManager::PlayClick(eAudio::Click1);
    GameManager* gm = Game();
    // The drop's next physics step switches, so a replay of the drop switches at the same moment.
    if (gm && gm->PlayerController) gm->PlayerController->RequestSwitch();
    SendEvent("Switched");
}

void UIController::OpenGameAdPressed() { OpenWebAddress(OtherGameAddress); }

bool UIController::IsWebAddress(const std::string& address) {
    auto starts = [&](const char* scheme) {
        size_t n = std::char_traits<char>::length(scheme);
        // An address no longer than the scheme is refused, which also keeps the loop below within
        // the string.
        if (address.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // Nothing a shell or a browser would read as more than one address.
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

// False means only that the address was refused. True is returned even when no OpenAddress is set
// and the address was merely logged, so it does not prove that a page opened.
bool UIController::OpenWebAddress(const std::string& address) {
    if (!IsWebAddress(address)) {
        Log::Warn("UIController: not opening '{}': only http and https addresses are opened", address);
        return false;
    }
    if (OpenAddress)
        OpenAddress(address);
    else
        Log::Info("UIController: would open {}", address);
    return true;
}

}  // namespace ts
