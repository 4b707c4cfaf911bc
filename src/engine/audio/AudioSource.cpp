/*
 * Keeps a clip and its settings in plain fields and mirrors them into an OpenAL source that is
 * made on the first Play. Setters store the value first and touch OpenAL only when a source
 * exists, so settings made without an output are not lost; Source() hands them all over when it
 * makes one. Existing() guards the OpenAL calls: a stored name counts only under the device
 * generation it was made for.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"

namespace ts {

namespace {
// OpenAL's own range of pitch; outside it a source refuses the value.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 4.f;
}  // namespace

void AudioSource::OnAttach() { AudioSystem::Of(scene()); }

void AudioSource::OnDestroy() {
    if (unsigned s = Existing()) {
        alSourceStop(s);
        alDeleteSources(1, &s);
    }
    source_ = 0;
}

unsigned AudioSource::Existing() const {
    // A source made under generation 3 reads as 0 once the device is at generation 4, so its old
    // name is neither used nor deleted on the new output.
    return source_ && generation_ == AudioDevice::generation() && AudioDevice::IsOpen() ? source_ : 0;
}

unsigned AudioSource::Source() {
    if (unsigned s = Existing()) return s;
    source_ = 0;
    if (!AudioDevice::EnsureOpen()) return 0;
    generation_ = AudioDevice::generation();
    // Clears any earlier error, so the check below sees only what alGenSources did.
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) return source_ = 0;
    // Every sound is heard as it is, from nowhere in particular.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0, 0, 0);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0);
    alSourcef(source_, AL_PITCH, pitch_);
    alSourcef(source_, AL_GAIN, volume_);
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    if (clip_) alSourcei(source_, AL_BUFFER, static_cast<ALint>(clip_->Buffer()));
    return source_;
}

int AudioSource::State() const {
    unsigned s = Existing();
    if (!s) return AL_STOPPED;
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // OpenAL refuses a new buffer on a playing or paused source, hence the stop. The old buffer is
    // detached while clip_ still holds its clip.
    if (unsigned s = Existing()) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
    }
    clip_ = std::move(clip);
    if (unsigned s = Existing(); s && clip_) alSourcei(s, AL_BUFFER, static_cast<ALint>(clip_->Buffer()));
}

void AudioSource::Play() {
    if (!clip_) return;
    if (unsigned s = Source()) {
        // A rewind first: a source that was paused would otherwise go on from where it was held.
        alSourceRewind(s);
        alSourcePlay(s);
    }
}

void AudioSource::Stop() {
    if (unsigned s = Existing()) alSourceStop(s);
}

void AudioSource::Pause() {
    if (unsigned s = Existing(); s && State() == AL_PLAYING) alSourcePause(s);
}

void AudioSource::UnPause() {
    // alSourcePlay would restart a source that is already playing, so only a paused one gets
    // through.
    if (unsigned s = Existing(); s && State() == AL_PAUSED) alSourcePlay(s);
}

bool AudioSource::isPlaying() const { return State() == AL_PLAYING; }
bool AudioSource::isPaused() const { return State() == AL_PAUSED; }

float AudioSource::time() const {
    unsigned s = Existing();
    if (!s) return 0;
    ALfloat t = 0;
    alGetSourcef(s, AL_SEC_OFFSET, &t);
    return t;
}

void AudioSource::SetPitch(float pitch) {
    // NaN fails the comparison and becomes the lowest pitch; 10 becomes 4.
    pitch_ = pitch >= kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch;
    if (unsigned s = Existing()) alSourcef(s, AL_PITCH, pitch_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume >= 0 ? std::min(volume, 1.f) : 0.f;
    if (unsigned s = Existing()) alSourcef(s, AL_GAIN, volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (unsigned s = Existing()) alSourcei(s, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

}  // namespace ts
