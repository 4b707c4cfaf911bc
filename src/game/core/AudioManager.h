#pragma once
// Every sound of the game goes through here: one source per sound, so each can play, loop, change volume
// and stop on its own. The manager's own switch follows the saved sound setting read at start-up; the
// game's master switch mutes the whole output through the listener.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "game/core/eAudio.h"

namespace ts {

class AudioClip;
class AudioSource;

class AudioManager : public Behaviour {
public:
    explicit AudioManager(std::vector<std::shared_ptr<const AudioClip>> clips = {}) : AudioClips(std::move(clips)) {}

    // One per eAudio value, in value order.
    std::vector<std::shared_ptr<const AudioClip>> AudioClips;
    std::function<void(bool audioOn)> UpdateAudioCallback;
    // Seconds since the manager was created, and the last start of each sound (the rate-limited play).
    float PlayedSeconds = 0;
    std::vector<float> AudioTimers;

    static AudioManager* Instance() { return instance_.Get(); }

    bool AudioOn() const { return audioOn_; }
    void SetAudioOn(bool on);

    // Starts the sound unless it is already playing (a running sound keeps its settings).
    void PlayAudio(eAudio which, float pitch, float volume, bool loop);
    // Starts the sound from the beginning, also when it is playing. The volume does not change.
    void PlayAudio(eAudio which, float pitch, bool loop);
    // Starts the sound from the beginning at most once per min_duration seconds.
    void PlayAudio(eAudio which, float min_duration);
    // Only a sound that is playing changes.
    void ChangeAudioVolume(eAudio which, float volume);
    void StopAudio(eAudio which);
    // The crowd murmur's volume from the crew size; done whatever the switch says.
    void SetPlayerVolume(int total);

    void Load();
    void Save() const;

    // The button sounds: Click1 confirms, Click2 backs out. Pitch 0 keeps the source's pitch.
    static void PlayClick(eAudio which) {
        if (AudioManager* a = Instance()) a->PlayAudio(which, 0.f, false);
    }
    // The wind's volume on a mountain.
    static float WindVolume(int mountain) { return 0.2f + static_cast<float>(mountain / 20); }

    AudioSource* Source(eAudio which) const;
    bool Paused() const { return paused_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // While the game is in the background nothing sounds; what was playing goes on when it comes back.
    void OnApplicationPause(bool paused) override;

private:
    // A looping sound asked for while nothing may start: it starts once sound may play again.
    struct WantedLoop {
        bool wanted = false;
        float pitch = 0;
        float volume = -1;  // below 0: the source keeps its own
    };
    bool CanStart() const { return audioOn_ && !paused_; }
    bool Remember(eAudio which, float pitch, float volume, bool loop);
    void StartWantedLoops();
    void Start(AudioSource& s, float pitch, bool loop);

    static inline Weak<AudioManager> instance_;
    bool audioOn_ = true;
    bool paused_ = false;
    std::vector<Weak<AudioSource>> sources_;
    std::vector<WantedLoop> wanted_;
    std::vector<Weak<AudioSource>> heldByPause_;
};

}  // namespace ts
