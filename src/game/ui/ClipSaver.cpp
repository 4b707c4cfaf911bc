/*
 * Takes one clip from its first picture to a written file. The state lies in clip_ and saving_: no
 * clip, recording, or saving. LateUpdate captures until the recorder wants no more, StartSaving
 * hands over the path, SavingProgress follows the work, and Report stores the outcome and frees
 * the recorder. Cancel and WaitUntilSaved leave that path early. A set OutPath replaces the clips
 * folder and silences the notices.
 */
#include "game/ui/ClipSaver.h"

#include <ctime>

#include "engine/app/FileUrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/ClipFolder.h"
#include "game/core/CurrentGame.h"
#include "game/core/Utils.h"
#include "game/ui/UIController.h"

namespace ts {

bool ClipSaver::Begin() {
    if (clip_) return false;
    // The notice about the last clip would otherwise be in the pictures of this one.
    if (UIController* hud = OutPath.empty() ? CurrentHud() : nullptr) {
        hud->HideGeneralNotification(kSavedTitle);
        hud->HideGeneralNotification(kFailedTitle);
    }
    clip_ = std::make_unique<ClipRecorder>(scene(), Settings);
    // Picture times count from here on the unscaled clock, which LateUpdate must read too.
    start_ = Time::unscaledTime;
    ended_ = false;
    Log::Info("recording a clip of {}x{}", Settings.width, Settings.height);
    if (Changed) Changed();
    return true;
}

void ClipSaver::Cancel() {
    if (!clip_) return;
    // The file may be whole already (its report waits for the next frame) or be finished while the thread
    // stops: that clip is kept.
    clip_->GiveUp();
    // Keep is skipped for a clip still recording, so giving one up leaves the previous clip's path
    // and figures in place.
    if (saving_ && Keep(*clip_))
        Log::Info("clip of {} frames saved to {} before it was stopped", lastFrames_, lastPath_);
    else
        Log::Info("the clip was given up");
    clip_.reset();
    saving_ = false;
    if (Changed) Changed();
}

double ClipSaver::Seconds() const { return clip_ ? clip_->durationMs() / 1000.0 : 0; }

// Rounded down, so 99.9 still reads 99 and 100 appears at full progress.
int ClipSaver::SavePercent() const { return Saving() ? static_cast<int>(clip_->progress() * 100.f) : 0; }

std::string ClipSaver::SaveProgressText() const { return Saving() ? Utils::Percent(shownPercent_) : ""; }

void ClipSaver::LateUpdate() {
    if (!clip_) return;
    if (saving_) {
        if (clip_->done()) Report();
        else SavingProgress();
        return;
    }
    if (Abandoned && Abandoned()) {
        Cancel();
        return;
    }
    const double t = Time::unscaledTime - start_;
    // ended_ lets the end be set once: a drop ending at 4.2 seconds stops the clip at 5.2, and
    // later frames cannot push that back.
    if (!ended_ && DropEnded && DropEnded()) {
        ended_ = true;
        clip_->EndAt(t + kTailSeconds);
    }
    GameObject* hidden = HiddenInClip.Get();
    // The object is hidden just for the capture, and one that was already off is not switched on
    // afterwards.
    const bool wasShown = hidden && hidden->activeSelf();
    if (wasShown) hidden->SetActive(false);
    const bool more = clip_->Capture(t);
    if (wasShown) hidden->SetActive(true);
    if (!more) StartSaving();
}

void ClipSaver::StartSaving() {
    saving_ = true;
    // Set before the notice is shown, because SaveProgressText reads this stored figure.
    shownPercent_ = SavePercent();
    const bool toFolder = OutPath.empty();
    std::string error = clip_->error();
    // A recorder error or a folder that gives no path leaves savingTo_ empty, and the clip goes
    // straight to Report as failed.
    savingTo_ = !error.empty() ? "" : toFolder ? ClipFolder(DataFolder).NewClipPath(std::time(nullptr), &error) : OutPath;
    if (savingTo_.empty()) {
        lastError_ = error;  // Report logs it and tells the player
        Report();
        return;
    }
    clip_->Finish(savingTo_);
    Log::Info("saving a clip of {} frames to {}", clip_->frames(), savingTo_);
    if (UIController* hud = toFolder ? CurrentHud() : nullptr)
        hud->ShowGeneralNotification(kSavingTitle, SaveProgressText());
    if (Changed) Changed();
}

void ClipSaver::SavingProgress() {
    const int percent = SavePercent();
    // Notices and labels change per whole percent, not per frame.
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    if (UIController* hud = OutPath.empty() ? CurrentHud() : nullptr)
        hud->UpdateGeneralNotification(kSavingTitle, SaveProgressText());
    if (Changed) Changed();
}

// Returns at once while still recording. Otherwise it reports here, without waiting for the next
// LateUpdate.
void ClipSaver::WaitUntilSaved() {
    if (!Saving()) return;
    clip_->Save(savingTo_);
    Report();
}

bool ClipSaver::Keep(const ClipRecorder& clip) {
    const bool saved = !savingTo_.empty() && clip.saved();
    lastPath_ = saved ? savingTo_ : "";
    // With no path the reason is already in lastError_, put there by StartSaving, and must not be
    // overwritten.
    if (!saved && !savingTo_.empty()) lastError_ = clip.error();
    if (saved) lastError_.clear();
    lastFrames_ = clip.frames();
    lastDurationMs_ = clip.durationMs();
    lastRenderMs_ = clip.renderMs();
    lastEncodeMs_ = clip.encodeMs();
    return saved;
}

void ClipSaver::Report() {
    // The recorder is moved out first, so Busy is already false when Changed runs and a new clip
    // may begin from there.
    std::unique_ptr<ClipRecorder> clip = std::move(clip_);
    saving_ = false;
    const bool toFolder = OutPath.empty();
    const bool saved = Keep(*clip);
    UIController* hud = toFolder ? CurrentHud() : nullptr;
    if (saved) {
        Log::Info("clip of {} frames saved to {} ({:.0f} ms compressing)", lastFrames_, lastPath_, lastEncodeMs_);
        if (hud) hud->ShowGeneralNotification(kSavedTitle, lastPath_);
        // The folder opens in the desktop's file manager; where there is none, the notice still says where.
        if (hud && hud->OpenAddress) hud->OpenAddress(FileUrl(ClipFolder(DataFolder).path()));
    } else {
        Log::Error("the clip could not be saved: {}", lastError_);
        if (hud) hud->ShowGeneralNotification(kFailedTitle, lastError_);
    }
    if (Changed) Changed();
}

}  // namespace ts
