#include "game/ui/ClipSaver.h"

#include <ctime>

#include "engine/app/FileUrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/ClipFolder.h"
#include "game/core/CurrentGame.h"
#include "game/ui/UIController.h"

namespace ts {

bool ClipSaver::Begin() {
    if (clip_) return false;
    clip_ = std::make_unique<ClipRecorder>(scene(), Settings);
    start_ = Time::unscaledTime;
    ended_ = false;
    Log::Info("recording a clip of {}x{}", Settings.width, Settings.height);
    if (Changed) Changed();
    return true;
}

void ClipSaver::Cancel() {
    if (!clip_) return;
    clip_.reset();
    Log::Info("the clip was given up");
    if (Changed) Changed();
}

double ClipSaver::Seconds() const { return clip_ ? clip_->durationMs() / 1000.0 : 0; }

void ClipSaver::LateUpdate() {
    if (!clip_) return;
    if (Abandoned && Abandoned()) {
        Cancel();
        return;
    }
    const double t = Time::unscaledTime - start_;
    if (!ended_ && DropEnded && DropEnded()) {
        ended_ = true;
        clip_->EndAt(t + kTailSeconds);
    }
    GameObject* hidden = HiddenInClip.Get();
    const bool wasShown = hidden && hidden->activeSelf();
    if (wasShown) hidden->SetActive(false);
    const bool more = clip_->Capture(t);
    if (wasShown) hidden->SetActive(true);
    if (!more) Finish();
}

void ClipSaver::Finish() {
    std::unique_ptr<ClipRecorder> clip = std::move(clip_);
    ClipFolder folder(DataFolder);
    const bool toFolder = OutPath.empty();
    std::string error = clip->error();
    std::string path = !error.empty() ? "" : toFolder ? folder.NewClipPath(std::time(nullptr), &error) : OutPath;
    const bool saved = !path.empty() && clip->Save(path);
    if (!saved && error.empty()) error = clip->error();
    lastPath_ = saved ? path : "";
    lastError_ = saved ? "" : error;
    lastFrames_ = clip->frames();
    lastDurationMs_ = clip->durationMs();
    lastRenderMs_ = clip->renderMs();
    lastEncodeMs_ = clip->encodeMs();
    UIController* hud = toFolder ? CurrentHud() : nullptr;
    if (saved) {
        Log::Info("clip of {} frames saved to {}", clip->frames(), path);
        if (hud) hud->ShowGeneralNotification("Clip saved", path);
        // The folder opens in the desktop's file manager; where there is none, the notice still says where.
        if (hud && hud->OpenAddress) hud->OpenAddress(FileUrl(folder.path()));
    } else {
        Log::Error("the clip could not be saved: {}", error);
        if (hud) hud->ShowGeneralNotification("No clip saved", error);
    }
    if (Changed) Changed();
}

}  // namespace ts
