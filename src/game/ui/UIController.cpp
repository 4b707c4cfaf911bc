#include "game/ui/UIController.h"

#include "game/crowd/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/behaviours/BlinkController.h"
#include "game/core/Archon.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/ui/RoundOverController.h"

namespace ts {

namespace {
void Show(const Weak<GameObject>& object, bool show) {
    if (GameObject* g = object.Get()) g->SetActive(show);
}

Label* ChildLabel(GameObject& parent, int index) {
    Transform* child = parent.transform().GetChild(index);
    return child ? child->gameObject().GetInChildren<Label>(true) : nullptr;
}
}  // namespace

GameManager* UIController::Game() {
    Archon* root = Archon::Instance();
    return root ? root->GameManager() : nullptr;
}

void UIController::UpdateCoins() {
    GameManager* gm = Game();
    if (Label* text = CoinsText.Get(); text && gm) text->SetText(Utils::NumberToString(gm->Coins(), false));
}

void UIController::UpdateGems() {
    GameManager* gm = Game();
    if (Label* text = GemsText.Get(); text && gm) text->SetText(std::to_string(gm->Gems()));
}

void UIController::UpdateAll() {
    UpdateCoins();
    UpdateGems();
}

void UIController::SetSpectator(const std::string& text) {
    if (Label* label = Spectating.Get()) label->SetText(text);
}

void UIController::ShowBonusNotification() {
    if (BlinkController* notice = BonusNotification.Get()) notice->Show(2);
}

void UIController::ShowGeneralNotification(const std::string& title, const std::string& details) {
    GameObject* dialog = NotifyDlg.Get();
    if (!dialog) {
        Log::Warn("UIController: no notification dialog for '{}'", title);
        return;
    }
    dialog->SetActive(true);
    if (Label* l = ChildLabel(*dialog, 0)) l->SetText(title);
    if (Label* l = ChildLabel(*dialog, 1)) l->SetText(details);
}

void UIController::ShowDropControls(bool show) { Show(SwitchPlayerButton, show); }
void UIController::ShowInputGizmo(bool show) { Show(Input1, show); }
void UIController::ShowInstructions(bool show) { Show(Instructions, show); }
void UIController::ShowInstructions2(bool show) { Show(Instructions2, show); }
void UIController::ShowTapToLaunch(bool show) { Show(TapToLaunchText, show); }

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

void UIController::StartLevelPressed() {
    if (GameManager* gm = Game()) gm->StartGame();
}

void UIController::NextRoundPressed() {
    ShowRoundOver(false);
    if (GameManager* gm = Game()) gm->NextRound();
    GameManager::ShowAd(nullptr);
}

void UIController::SwitchFocusPressed() {
    GameManager* gm = Game();
    if (gm && gm->CameraController) gm->CameraController->SwitchFocus();
}

}  // namespace ts
