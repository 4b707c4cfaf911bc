#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace ts {

AudioSystem& AudioSystem::Of(Scene& scene) {
    if (auto* s = scene.GetSystem<AudioSystem>()) return *s;
    return scene.AddSystem<AudioSystem>();
}

// Real time, not game time: a sound goes on while the game clock is stopped, as it does on speakers.
void AudioSystem::LateFrame() { AudioDevice::Advance(Time::unscaledDeltaTime); }

}  // namespace ts
