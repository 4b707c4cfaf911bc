/*
 * Holds a sound's samples and uploads them to OpenAL when Buffer is first called on an open
 * output. The buffer id is stored with the device generation it was made under, so an id from a
 * closed output is never reused or deleted.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace ts {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::clamp(sampleRate, 1000, 192000)), samples_(std::move(samples)) {
    // NaN and infinity become silence. The clamp keeps the later 16-bit conversion in range: 1
    // gives 32767 and -1 gives -32767.
    for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
}

AudioClip::~AudioClip() {
    if (buffer_ && generation_ == AudioDevice::generation()) alDeleteBuffers(1, &buffer_);
}

unsigned AudioClip::Buffer() const {
    if (!AudioDevice::IsOpen()) return 0;
    if (buffer_ && generation_ == AudioDevice::generation()) return buffer_;
    buffer_ = 0;
    generation_ = AudioDevice::generation();
    if (samples_.empty()) return 0;
    std::vector<int16_t> pcm(samples_.size());
    std::transform(samples_.begin(), samples_.end(), pcm.begin(),
                   [](float s) { return static_cast<int16_t>(std::lround(s * 32767.f)); });
    // Clears any older error, so the check below reports only this upload. After a failure buffer_
    // is 0, and the next call tries again.
    alGetError();
    alGenBuffers(1, &buffer_);
    alBufferData(buffer_, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 sampleRate_);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warn("sound: clip \"{}\" could not be uploaded", name_);
        if (buffer_) alDeleteBuffers(1, &buffer_);
        buffer_ = 0;
    }
    return buffer_;
}

}  // namespace ts
