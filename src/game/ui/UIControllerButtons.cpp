// The handlers of the HUD's buttons: Click1 confirms, Click2 backs out.
#include <memory>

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
#include "game/ui/UIController.h"
#include "kivo/Kivo.h"

namespace ts {

void UIController::StartLevelPressed() {
    if (GameManager* gm = Game()) gm->StartGame();
    AudioManager::PlayClick(eAudio::Click2);
}

void UIController::SendEvent(const char* name) {
    if (Kivo* kivo = Kivo::Instance()) kivo->SendAnalyticsEvent(name);
}

void UIController::NextRoundPressed() {
    ShowRoundOver(false);
    if (GameManager* gm = Game()) gm->NextRound();
    AudioManager::PlayClick(eAudio::Click1);
    GameManager::ShowAd(nullptr);
    SendEvent("NextRound");
}

void UIController::SettingsButtonPressed() {
    Time::timeScale = 0;
    ShowSettingsDialog(true);
}

void UIController::BackFromSettingsPressed() {
    Time::timeScale = 1;
    ShowSettingsDialog(false);
    AudioManager::PlayClick(eAudio::Click2);
}

void UIController::AudioTogglePressed() { ApplySetting(AudioToggle, &GameManager::SetAudioOn); }
void UIController::BloodTogglePressed() { ApplySetting(BloodToggle, &GameManager::SetBloodOn); }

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
    TutorialManager::CompleteStage(eUpgradePlate::ShowSkins);
}

void UIController::ShowShopPressed() {
    AudioManager::PlayClick(eAudio::Click1);
    SendEvent("Shop");
}

void UIController::HideShopPressed() {
    AudioManager::PlayClick(eAudio::Click2);
    if (GameManager* gm = Game()) gm->SaveGame();
}

void UIController::CollectOfflineCoinsPressed(bool doubled) {
    if (GameManager* gm = Game()) gm->AwardOfflineCoins(doubled);
    AudioManager::PlayClick(eAudio::Click1);
    SendEvent("CollectedOffline");
    TutorialManager::ShowStage(true);
}

void UIController::BuyCoinsPressed() {
    SendEvent("BuyCoins");
    RequestRewardedAd([](UIController& ui, bool success) { ui.FreeCashReward(success); });
}

void UIController::FreeCashReward(bool success) {
    GameManager* gm = Game();
    if (!success || !gm) {
        SendEvent("BuyCoinsFailed");
        return;
    }
    gm->AddCoins(Idle::GetCashReward(GameManager::Progress().PurchaseLevel), true);
    ++GameManager::Progress().PurchaseLevel;
    gm->SaveMinGame();
    UpdateCashButton();
    SendEvent("BuyCoinsSuccess");
}

void UIController::RequestRewardedAd(std::function<void(UIController&, bool)> outcome) {
    // The advert service may answer a request again later: a reload that fails after the show answers the
    // last request with false once more. The first answer is the request's outcome; the rest are stale.
    auto answered = std::make_shared<bool>(false);
    GameManager::ShowRewardedAd([self = Weak<UIController>(this), answered, outcome](bool success) {
        if (*answered) return;
        *answered = true;
        UIController* ui = self.Get();
        if (!ui) return;
        if (!success) ui->ShowAdError(true);
        outcome(*ui, success);
    });
}

void UIController::AfterRewardedAd(void (*reward)(UIController&, GameManager&)) {
    // A failed or skipped advert grants nothing.
    RequestRewardedAd([reward](UIController& ui, bool success) {
        GameManager* gm = Game();
        if (success && gm) reward(ui, *gm);
    });
}

void UIController::BuyExtraCrowdPressed() {
    AfterRewardedAd([](UIController& ui, GameManager& gm) {
        gm.IncreaseStartBods(true);
        ui.UpdateCoins();
    });
}

void UIController::BuyExtraIncomePressed() {
    AfterRewardedAd([](UIController& ui, GameManager& gm) {
        gm.BuyOffline(false);
        ui.UpdateCoins();
        AudioManager::PlayClick(eAudio::Click1);
    });
}

void UIController::BackFromAdErrorPressed() {
    AudioManager::PlayClick(eAudio::Click2);
    ShowAdError(false);
}

void UIController::SwitchFocusPressed() {
    AudioManager::PlayClick(eAudio::Click1);
    GameManager* gm = Game();
    if (gm && gm->CameraController) gm->CameraController->SwitchFocus();
    SendEvent("Switched");
}

void UIController::OpenGameAdPressed() {
    if (OtherGameAddress.empty()) {
        Log::Warn("UIController: no store address for the game advert");
        return;
    }
    if (OpenAddress)
        OpenAddress(OtherGameAddress);
    else
        Log::Info("UIController: would open {}", OtherGameAddress);
}

}  // namespace ts
