#pragma once

namespace ts {

// The ear of the scene. Its volume is the master volume of every sound: 0 mutes the whole output at once,
// whatever the sources do.
class AudioListener {
public:
    static float volume() { return volume_; }
    static void SetVolume(float v);
    // Hands the volume to the open output (done again whenever an output opens).
    static void Apply();

private:
    static inline float volume_ = 1;
};

}  // namespace ts
