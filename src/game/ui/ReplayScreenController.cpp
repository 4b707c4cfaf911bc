/*
 * Runs the screen that plays a recorded drop again. Open hides the round-over screen and the
 * drop's controls, shows this object and starts the replay from the player's recording; Close ends
 * the replay and brings the round-over screen back. The button handlers change only the
 * DropReplay, and Refresh draws the title, captions, notice and buttons from its state, so a press
 * shows at the next Refresh.
 */
#include "game/ui/ReplayScreenController.h"

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentGame.h"
#include "game/core/Utils.h"
#include "game/crowd/DropReplay.h"
#include "game/crowd/PlayerController.h"
#include "game/ui/RoundOverController.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {
constexpr Color kChosen{1.f, 0.55f, 0.10f, 1.f};
constexpr Color kOther{0.30f, 0.36f, 0.48f, 1.f};

void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

// Speeds between the steps take the next name up: 0.3 reads as a half, and anything above 0.5 as
// full speed.
const char* ReplayScreenController::SpeedName(float speed) {
    if (speed <= 0.25f) return "\u00BC\u00D7";
    if (speed <= 0.5f) return "\u00BD\u00D7";
    return "1\u00D7";
}

void ReplayScreenController::Open() {
    DropReplay* replay = Replay.Get();
    GameManager* game = CurrentGame();
    // Checked before anything is hidden, so a failed Open leaves the round-over screen where it
    // was.
    if (!replay || !game || !game->PlayerController) {
        Log::Warn("ReplayScreen: nothing to replay with");
        return;
    }
    AudioManager::PlayClick(eAudio::Click1);
    UIController* hud = CurrentHud();
    if (hud) {
        // Only hidden: the drop stays paid, and showing the screen again must not pay it twice.
        if (RoundOverController* screen = hud->RoundOver.Get()) screen->gameObject().SetActive(false);
        hud->ShowDropControls(false);
        hud->ShowInstructions(false);
        hud->ShowInstructions2(false);
        hud->ShowTapToLaunch(false);
    }
    gameObject().SetActive(true);
    replay->Begin(game->PlayerController->Recording());
    // Drawn at once, so the labels of an earlier replay do not linger.
    Refresh();
}

// Only the round-over screen returns; the drop controls and launch prompts that Open hid are left
// hidden.
void ReplayScreenController::Close() {
    AudioManager::PlayClick(eAudio::Click2);
    if (DropReplay* replay = Replay.Get()) replay->End();
    gameObject().SetActive(false);
    if (UIController* hud = CurrentHud())
        if (RoundOverController* screen = hud->RoundOver.Get()) screen->gameObject().SetActive(true);
}

void ReplayScreenController::SpeedPressed(int which) {
    // A button index with no speed in the table is dropped before the click sounds.
    if (which < 0 || which >= static_cast<int>(std::size(DropReplay::kSpeeds))) return;
    AudioManager::PlayClick(eAudio::Click1);
    if (DropReplay* replay = Replay.Get()) replay->SetSpeed(DropReplay::kSpeeds[which]);
}

void ReplayScreenController::PausePressed() {
    AudioManager::PlayClick(eAudio::Click1);
    if (DropReplay* replay = Replay.Get()) replay->SetPaused(!replay->paused());
}

void ReplayScreenController::CameraPressed() {
    AudioManager::PlayClick(eAudio::Click1);
    if (DropReplay* replay = Replay.Get()) replay->SetOrbit(!replay->orbit());
}

void ReplayScreenController::AgainPressed() {
    AudioManager::PlayClick(eAudio::Click1);
    if (DropReplay* replay = Replay.Get()) replay->Restart();
}

void ReplayScreenController::ResumeTime() {
    DropReplay* replay = Replay.Get();
    // Does nothing once the screen is closed, so a late call cannot touch time through a replay
    // that has ended.
    if (replay && gameObject().activeSelf()) replay->ResumeTime();
}

void ReplayScreenController::Refresh() {
    DropReplay* replay = Replay.Get();
    if (!replay) return;
    using State = DropReplay::State;
    State state = replay->state();
    if (Label* l = Title.Get()) {
        std::string text = "REPLAY  " + std::string(SpeedName(replay->speed()));
        // PAUSED needs the Playing state too, so a pause flag still set at the end does not appear
        // beside the notice.
        if (replay->paused() && state == State::Playing) text += "  PAUSED";
        l->SetText(text);
    }
    // The captions name what the next press does, not the present state: a paused replay offers
    // PLAY, an orbiting camera offers FOLLOW.
    if (Label* l = PauseCaption.Get()) l->SetText(replay->paused() ? "PLAY" : "PAUSE");
    if (Label* l = CameraCaption.Get()) l->SetText(replay->orbit() ? "FOLLOW" : "ORBIT");
    bool finished = state == State::Finished;
    bool stopped = state == State::Stopped;
    if (Label* l = Hint.Get()) {
        // The dragging hint belongs to the orbit camera and gives way to the notice when the
        // replay finishes or stops.
        l->gameObject().SetActive(replay->orbit() && !finished && !stopped);
        l->SetText("Drag to turn the camera, wheel or pinch to zoom");
    }
    // Exact comparison works because SpeedPressed passes values from this same table; a speed
    // outside it would leave every button in the plain colour.
    for (size_t k = 0; k < SpeedFills.size(); ++k)
        if (Image* fill = SpeedFills[k].Get()) fill->SetColor(replay->speed() == DropReplay::kSpeeds[k] ? kChosen : kOther);

    // The notice serves both endings, but playing again is offered only after a finished replay,
    // not a stopped one.
    Show(NoticePanel.Get(), finished || stopped);
    Show(AgainButton.Get(), finished);
    // The save button makes room for the again button only while that one is shown, and otherwise
    // goes back to its own place.
    if (RectTransform* save = SaveClipButton.Get())
        save->SetAnchoredPosition(finished ? SaveClipPlaceBesideAgain : SaveClipPlace);
    if (Label* l = NoticeText.Get()) {
        if (stopped) {
            l->SetText(replay->Message());
        } else if (finished) {
            const DropOutcome& o = replay->Outcome();
            // The outcome is only put into words here; no coins are added.
            l->SetText("The same drop again: " + std::to_string(o.brokenBones) + " broken bones, " +
                       std::to_string(o.cuts) + " cuts, winnings $" + Utils::NumberToString(o.payout, false) +
                       ". Paid once, when it happened.");
        }
    }
}

}  // namespace ts
