/*
 * Owns the process's single OpenAL device and context, on real speakers or on a loopback device
 * that mixes only when asked. Open closes what was there and falls back from speakers to a silent
 * loopback. Loopback audio is pulled by Render, or by Advance in Silent mode, which mixes and
 * discards frames so that playback keeps moving in step with game time. Close raises the
 * generation, which tells clips that their buffers are gone.
 */
#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace ts {

namespace {
ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Ctx(void* c) { return static_cast<ALCcontext*>(c); }
// The longest stretch one Advance mixes: a stalled frame does not make a mixing burst either.
constexpr double kMaxAdvanceSeconds = 0.25;
}  // namespace

bool AudioDevice::Open(Output output) {
    Close();
    // OpenAL complains at exit about a device left open; the last one closes with the process.
    static const bool closesAtExit = std::atexit([] { Close(); }) == 0;
    (void)closesAtExit;
    // A true result does not promise speakers: when they fail, the silent loopback's result is
    // returned and output_ says which one is running.
    if (output == Output::Speakers) {
        if (ALCdevice* d = alcOpenDevice(nullptr)) {
            ALCcontext* c = alcCreateContext(d, nullptr);
            if (c && alcMakeContextCurrent(c)) {
                device_ = d;
                context_ = c;
                output_ = Output::Speakers;
                const ALCchar* n = alcGetString(d, ALC_DEVICE_SPECIFIER);
                name_ = n ? n : "default";
                // Starts at the mixing rate in case the query leaves it untouched.
                ALCint rate = kMixRate;
                alcGetIntegerv(d, ALC_FREQUENCY, 1, &rate);
                rate_ = rate;
                // Listener settings belong to the context, so each new one needs them applied
                // again.
                AudioListener::Apply();
                Log::Info("sound: playing on \"{}\" at {} Hz", name_, rate_);
                return true;
            }
            if (c) alcDestroyContext(c);
            alcCloseDevice(d);
        }
        Log::Warn("sound: no sound device could be opened; the game plays on without sound output");
        return OpenLoopback(Output::Silent);
    }
    return OpenLoopback(output);
}

bool AudioDevice::OpenLoopback(Output output) {
    // The loopback functions come from an OpenAL Soft extension, so its presence is checked before
    // they are called.
    ALCdevice* d = alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") ? alcLoopbackOpenDeviceSOFT(nullptr) : nullptr;
    if (d && alcIsRenderFormatSupportedSOFT(d, kMixRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        const ALCint attrs[] = {ALC_FREQUENCY, kMixRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, 0};
        ALCcontext* c = alcCreateContext(d, attrs);
        if (c && alcMakeContextCurrent(c)) {
            device_ = d;
            context_ = c;
            output_ = output;
            rate_ = kMixRate;
            name_ = output == Output::Manual ? "loopback" : "silent";
            pendingFrames_ = 0;
            AudioListener::Apply();
            return true;
        }
        if (c) alcDestroyContext(c);
    }
    if (d) alcCloseDevice(d);
    Log::Warn("sound: not even a silent mixer could be opened; the game plays on without sound");
    return false;
}

// The context is released, then destroyed, and only then is its device closed, as OpenAL requires.
// With nothing open, the generation stays as it is.
void AudioDevice::Close() {
    if (!device_) return;
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(Ctx(context_));
    alcCloseDevice(Dev(device_));
    device_ = context_ = nullptr;
    name_.clear();
    ++generation_;
}

bool AudioDevice::EnsureOpen() { return IsOpen() || Open(Output::Silent); }

bool AudioDevice::Render(float* out, int frames) {
    // Speakers are refused because only a loopback device can be rendered by hand.
    if (!device_ || output_ == Output::Speakers || frames <= 0) return false;
    alcRenderSamplesSOFT(Dev(device_), out, frames);
    return true;
}

// The result has the full length even when nothing is rendered; it is then all zeros. A negative
// count gives an empty vector.
std::vector<float> AudioDevice::Render(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * kChannels, 0.f);
    Render(out.data(), frames);
    return out;
}

void AudioDevice::Advance(float seconds) {
    if (!device_ || output_ != Output::Silent || !(seconds > 0)) return;
    // Fractions of a frame are carried over so that time does not drift. At 44100 Hz, a step of
    // 0.125 s is 5512.5 frames: 5512 are mixed now, and the next such step mixes 5513.
    pendingFrames_ += std::min<double>(seconds, kMaxAdvanceSeconds) * rate_;
    int frames = static_cast<int>(pendingFrames_);
    if (frames <= 0) return;
    pendingFrames_ -= frames;
    static std::vector<float> scratch;
    scratch.resize(static_cast<size_t>(frames) * kChannels);
    alcRenderSamplesSOFT(Dev(device_), scratch.data(), frames);
}

}  // namespace ts
