#pragma once

namespace ts {

// The ear of the scene. Its volume is the master volume of every sound.
class AudioListener {
public:
    static float volume() { return volume_; }
    static void SetVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

private:
    static inline float volume_ = 1;
};

}  // namespace ts
