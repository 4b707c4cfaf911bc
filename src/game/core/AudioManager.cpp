#include "game/core/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Serialise.h"

namespace ts {

void AudioManager::Awake() {
    if (!instance_) instance_.Reset(this);
    AudioTimers.assign(AudioClips.size(), 0.f);
    wanted_.assign(AudioClips.size(), WantedLoop{});
    sources_.clear();
    for (const auto& clip : AudioClips) {
        AudioSource& s = gameObject().Add<AudioSource>();
        s.SetClip(clip);
        s.SetVolume(1.f);
        sources_.emplace_back(&s);
    }
    if (AudioClips.size() != static_cast<size_t>(kAudioCount))
        Log::Warn("AudioManager: {} clips for {} sounds; the missing ones stay silent", AudioClips.size(), kAudioCount);
}

void AudioManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void AudioManager::Update() { PlayedSeconds += Time::deltaTime; }

void AudioManager::SetAudioOn(bool on) {
    audioOn_ = on;
    if (UpdateAudioCallback) UpdateAudioCallback(on);
    StartWantedLoops();
}

AudioSource* AudioManager::Source(eAudio which) const {
    auto i = static_cast<size_t>(which);
    return i < sources_.size() ? sources_[i].Get() : nullptr;
}

void AudioManager::Start(AudioSource& s, float pitch, bool loop) {
    // Settings first: on speakers the mixer runs on its own, and would otherwise catch the old ones.
    if (pitch != 0) s.SetPitch(pitch);
    s.SetLoop(loop);
    s.Play();
}

bool AudioManager::Remember(eAudio which, float pitch, float volume, bool loop) {
    if (CanStart()) return false;
    auto i = static_cast<size_t>(which);
    // A one-shot asked for now would be stale later; only what loops is worth starting afterwards.
    if (loop && i < wanted_.size()) wanted_[i] = WantedLoop{true, pitch, volume};
    return true;
}

void AudioManager::StartWantedLoops() {
    if (!CanStart()) return;
    for (size_t i = 0; i < wanted_.size(); ++i) {
        WantedLoop w = std::exchange(wanted_[i], WantedLoop{});
        if (!w.wanted) continue;
        if (AudioSource* s = sources_[i].Get()) {
            if (w.volume >= 0) s->SetVolume(w.volume);
            Start(*s, w.pitch, true);
        }
    }
}

void AudioManager::PlayAudio(eAudio which, float pitch, float volume, bool loop) {
    if (Remember(which, pitch, volume, loop)) return;
    AudioSource* s = Source(which);
    if (!s || s->isPlaying()) return;
    s->SetVolume(volume);
    Start(*s, pitch, loop);
}

void AudioManager::PlayAudio(eAudio which, float pitch, bool loop) {
    if (Remember(which, pitch, -1.f, loop)) return;
    if (AudioSource* s = Source(which)) Start(*s, pitch, loop);
}

void AudioManager::PlayAudio(eAudio which, float min_duration) {
    if (!CanStart()) return;
    auto i = static_cast<size_t>(which);
    AudioSource* s = Source(which);
    if (!s || PlayedSeconds - AudioTimers[i] < min_duration) return;
    AudioTimers[i] = PlayedSeconds;
    s->Play();
}

void AudioManager::ChangeAudioVolume(eAudio which, float volume) {
    // A loop waiting to start takes the new volume when it does.
    if (auto i = static_cast<size_t>(which); i < wanted_.size() && wanted_[i].wanted) wanted_[i].volume = volume;
    if (!audioOn_) return;
    AudioSource* s = Source(which);
    // A sound held by the pause counts as playing: it goes on at the new volume.
    if (s && (s->isPlaying() || s->isPaused())) s->SetVolume(volume);
}

void AudioManager::StopAudio(eAudio which) {
    // A loop that was only wanted is forgotten in any case: it must not start after it was stopped.
    if (auto i = static_cast<size_t>(which); i < wanted_.size()) wanted_[i] = WantedLoop{};
    if (!audioOn_) return;
    if (AudioSource* s = Source(which)) s->Stop();
}

void AudioManager::SetPlayerVolume(int total) {
    if (AudioSource* s = Source(eAudio::Crowd)) s->SetVolume(std::min(static_cast<float>(total) / 400.f, 1.f));
}

void AudioManager::OnApplicationPause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        for (auto& w : sources_)
            if (AudioSource* s = w.Get(); s && s->isPlaying()) {
                s->Pause();
                heldByPause_.push_back(w);
            }
        return;
    }
    for (auto& w : heldByPause_)
        if (AudioSource* s = w.Get()) s->UnPause();
    heldByPause_.clear();
    StartWantedLoops();
}

void AudioManager::Load() {
    bool on = true;
    Serialise::LoadBool("AudioOn", on, true);
    SetAudioOn(on);
}

void AudioManager::Save() const { Serialise::SaveBool("AudioOn", audioOn_); }

}  // namespace ts
