#pragma once
// Saves a clip of what the screen shows into the clips folder beside the save. Begin starts it (whoever calls
// it has just put the drop back at its launch); each frame then takes the picture that is due, at the clip's
// size and offscreen, so the window goes on showing the game. Once the drop has ended and a second more has
// passed, or ten seconds are full, the clip is saved: the pictures are compressed on another thread while the
// game plays on, with a notice of how far it has got; then a notice tells the player where the file is, and the
// folder opens in the desktop's file manager.
#include <functional>
#include <memory>
#include <string>

#include "engine/app/ClipRecorder.h"
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class GameObject;

class ClipSaver : public Behaviour {
public:
    static constexpr double kTailSeconds = 1.0;  // on the still crew after the drop ends

    // Set by the content.
    std::function<bool()> DropEnded;     // the drop being recorded has come to rest
    std::function<bool()> Abandoned;     // the drop left the screen: the clip is given up
    std::function<void()> Changed;       // recording began or ended (a screen's labels)
    Weak<GameObject> HiddenInClip;       // on the screen, but left out of the pictures (the replay's buttons)
    ClipRecorder::Settings Settings;
    std::string DataFolder;              // where the save is; the clips folder goes beside it
    // Where the next clip goes instead of a new file in the clips folder (the clip command's --out); no notice
    // is shown and no folder opened for it.
    std::string OutPath;

    static constexpr const char* kSavingTitle = "Saving clip";
    static constexpr const char* kSavedTitle = "Clip saved";
    static constexpr const char* kFailedTitle = "No clip saved";

    // False (and nothing starts) while a clip is being recorded or saved.
    bool Begin();
    // Stops without writing anything more: a clip whose file was already written, or was being written, is kept
    // (LastPath), with no notice; any other is given up.
    void Cancel();
    bool Recording() const { return clip_ && !saving_; }
    bool Saving() const { return clip_ && saving_; }
    bool Busy() const { return clip_ != nullptr; }
    // How much of the saving is done, as the notice shows it: whole percent, written as the game writes a share
    // ("42%"), so the replay's caption gives the same figure; "" when nothing is being saved.
    std::string SaveProgressText() const;
    // Blocks until the clip being saved is written and reported (for a caller with nothing else to do).
    void WaitUntilSaved();
    // Seconds recorded so far.
    double Seconds() const;
    // The last clip written, or "" and the reason in LastError() when the last one failed.
    const std::string& LastPath() const { return lastPath_; }
    const std::string& LastError() const { return lastError_; }
    int LastFrames() const { return lastFrames_; }
    int LastDurationMs() const { return lastDurationMs_; }
    double LastRenderMs() const { return lastRenderMs_; }
    double LastEncodeMs() const { return lastEncodeMs_; }

protected:
    void LateUpdate() override;
    // A clip not yet being written is given up rather than hold up the game's closing.
    void OnApplicationQuit() override { Cancel(); }

private:
    int SavePercent() const;  // of the saving done, 0..100
    void StartSaving();
    void SavingProgress();
    void Report();
    // The figures of the clip that ended into the Last* ones; true when its file was written.
    bool Keep(const ClipRecorder& clip);

    std::unique_ptr<ClipRecorder> clip_;
    double start_ = 0;
    bool ended_ = false;
    bool saving_ = false;
    std::string savingTo_;
    int shownPercent_ = 0;  // updated once a frame: the notice and the caption read the same figure
    std::string lastPath_, lastError_;
    int lastFrames_ = 0, lastDurationMs_ = 0;
    double lastRenderMs_ = 0, lastEncodeMs_ = 0;
};

}  // namespace ts
