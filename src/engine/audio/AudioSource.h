#pragma once
// A voice that plays one clip: start, stop, restart, pause, pitch, volume and looping. Without an output
// it keeps its settings and reports that it is not playing, so the game runs on unchanged.
#include <memory>

#include "engine/core/Component.h"

namespace ts {

class AudioClip;

class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const AudioClip* clip() const { return clip_.get(); }

    // From the beginning, also when it is playing or paused.
    void Play();
    void Stop();
    // Holds the sound where it is; UnPause goes on from there. Pausing a stopped source does nothing.
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip.
    float time() const;

    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    void OnAttach() override;
    void OnDestroy() override;

private:
    // The source on the open output, made (again, after a change of output) on first use; 0 without one.
    unsigned Source();
    unsigned Existing() const;
    int State() const;

    std::shared_ptr<const AudioClip> clip_;
    float pitch_ = 1;
    float volume_ = 1;
    bool loop_ = false;
    unsigned source_ = 0;
    unsigned generation_ = 0;
};

}  // namespace ts
