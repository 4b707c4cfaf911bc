#include "engine/audio/AudioListener.h"

#include <AL/al.h>

#include "engine/audio/AudioDevice.h"

namespace ts {

void AudioListener::SetVolume(float v) {
    if (!(v >= 0)) v = 0;  // NaN mutes rather than blasts
    volume_ = v > 1 ? 1 : v;
    Apply();
}

void AudioListener::Apply() {
    if (AudioDevice::IsOpen()) alListenerf(AL_GAIN, volume_);
}

}  // namespace ts
