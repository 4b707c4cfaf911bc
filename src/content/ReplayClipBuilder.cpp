/*
 * Adds the clip button to the replay screen and wires it to a ClipSaver. A press restarts the
 * replay and starts the recording; the saver then learns through callbacks when the drop has ended
 * or the replay was left, and reports its own progress back to the button's caption. The replay
 * screen and the replay must already be in the GameScene, so this runs after they are built.
 */
#include "content/ReplayClipBuilder.h"

#include <string>
#include <vector>

#include "content/GameBuilder.h"
#include "content/HudStyle.h"
#include "content/HudWidgets.h"
#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/crowd/DropReplay.h"
#include "game/ui/ClipSaver.h"
#include "game/ui/NoticePlacer.h"
#include "game/ui/ReplayScreenController.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {

// A replay that no longer exists counts as over, so the saver is not left waiting for it.
bool ReplayOver(const DropReplay* replay) {
    using State = DropReplay::State;
    return !replay || replay->state() == State::Finished || replay->state() == State::Stopped;
}

// From the launch again, at full speed and running, then recorded.
void SaveClipPressed(DropReplay& replay, ClipSaver& saver) {
    if (saver.Busy()) return;  // one clip at a time: the one being saved finishes first
    AudioManager::PlayClick(eAudio::Click1);
    // If the replay cannot restart, its speed and pause stay as the player set them and nothing is
    // recorded. Otherwise both are reset before Begin, so a replay at half speed or on pause does
    // not carry that into the clip.
    if (!replay.Restart()) return;
    replay.SetSpeed(1);
    replay.SetPaused(false);
    saver.Begin();
}

}  // namespace

void BuildReplayClip(Scene& scene, GameScene& game) {
    ReplayScreenController* screen = game.hud.replayScreen;
    DropReplay* replay = game.replay;
    // Without a screen or a replay no button is made, and the two HUD pointers set at the end stay
    // as they were.
    if (!screen || !replay) return;
    GameObject& holder = scene.Create("ClipSaver");
    ClipSaver& saver = holder.Add<ClipSaver>();
    saver.DataFolder = Platform::dataFolder();
    saver.HiddenInClip.Reset(&screen->gameObject());
    // The callbacks are stored in other objects and may run after the replay is gone, so they hold
    // weak handles and check them at each call.
    Weak<DropReplay> weakReplay(replay);
    saver.DropEnded = [weakReplay] { return ReplayOver(weakReplay.Get()); };
    saver.Abandoned = [weakReplay] { return !weakReplay.Get() || !weakReplay.Get()->Active(); };

    // Above the row of speeds.
    Button& button = HudWidgets::MakeButton(scene, screen->gameObject(), "ReplaySaveClipButton", "SAVE CLIP", "",
                                            {0.5f, 0}, {0, HudStyle::kReplayRow3}, {440, 130},
                                            HudStyle::kMoneyGreen, HudStyle::kMoneyGreenDark);
    Weak<ClipSaver> weakSaver(&saver);
    button.onClick.AddListener([weakReplay, weakSaver] {
        if (weakReplay && weakSaver) SaveClipPressed(*weakReplay.Get(), *weakSaver.Get());
    });
    std::vector<Label*> labels;
    button.gameObject().GetAllInChildren(labels, true);
    // The caption is the first label found under the button; with none the handle stays empty and
    // Changed does nothing.
    Weak<Label> caption(labels.empty() ? nullptr : labels.front());
    saver.Changed = [caption, weakSaver] {
        Label* l = caption.Get();
        const ClipSaver* s = weakSaver.Get();
        if (!l || !s) return;
        // Recording is asked first and so wins over saving; any other state, a failed clip
        // included, brings back the plain caption.
        if (s->Recording()) l->SetText("RECORDING...");
        else if (s->Saving()) l->SetText("SAVING " + s->SaveProgressText());
        else l->SetText("SAVE CLIP");
    };
    // The notices of the clip come while the replay plays on: they keep clear of all it shows.
    if (GameObject* notice = game.hud.ui ? game.hud.ui->NotifyDlg.Get() : nullptr)
        if (auto* placer = notice->Get<NoticePlacer>())
            placer->KeepClear = [shown = Weak<GameObject>(&screen->gameObject())] {
                std::vector<Rect> rects;
                GameObject* s = shown.Get();
                if (!s || !s->activeInHierarchy()) return rects;
                // Only direct children count, and inactive ones are skipped: the hidden replay
                // notice takes up no room until it is shown.
                for (int i = 0; i < s->transform().childCount(); ++i) {
                    GameObject& part = s->transform().GetChild(i)->gameObject();
                    if (auto* rt = part.activeSelf() ? part.Get<RectTransform>() : nullptr) rects.push_back(rt->GetScreenRect());
                }
                return rects;
            };
    // Once the replay has ended AGAIN takes the left of this row (both inside the notice).
    screen->SaveClipButton.Reset(button.gameObject().Get<RectTransform>());
    screen->SaveClipPlace = {0, HudStyle::kReplayRow3};
    // AGAIN is 360 wide at -235 and this button 440 wide at 195: they span -415 to -55 and -25 to
    // 415, a gap of 30 with the pair centred. A change to either width or place needs the other
    // adjusted.
    screen->SaveClipPlaceBesideAgain = {195, HudStyle::kReplayRow3};
    game.hud.replaySaveClip = &button;
    game.hud.clipSaver = &saver;
}

}  // namespace ts
