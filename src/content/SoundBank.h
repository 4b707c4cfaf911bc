#pragma once
// The game's 21 sounds, synthesised from fixed recipes: built once, on first use, and kept for the run.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/core/eAudio.h"

namespace ts {

class AudioClip;

class SoundBank {
public:
    using Clips = std::vector<std::shared_ptr<const AudioClip>>;
    // In eAudio order.
    static const Clips& All();
    // Makes the clips anew (the benchmark and the tests of the recipes).
    static Clips Build();
    static std::shared_ptr<const AudioClip> Build(eAudio which);
    static const std::array<const char*, kAudioCount>& Names();
    // Milliseconds the first All() took.
    static double BuildMilliseconds() { return buildMs_; }
    // Writes every clip as NAME.wav into folder; false when one could not be written.
    static bool WriteAll(const std::string& folder, std::vector<std::string>* written = nullptr);

private:
    static inline double buildMs_ = 0;
};

}  // namespace ts
