#pragma once
// Listening to the mix in tests: the loopback output renders what the sources play into memory.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace ts::test {

inline std::shared_ptr<const AudioClip> SineClip(float hz, float seconds, float level = 0.8f, int rate = 44100) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = level * std::sin(2.f * 3.14159265f * hz * float(i) / float(rate));
    return std::make_shared<const AudioClip>("sine", rate, std::move(s));
}

struct Heard {
    float rms = 0;
    float peak = 0;
    // Sign changes per second on the left channel: twice the frequency of a pure tone.
    float crossingsPerSecond = 0;
};

inline Heard Listen(float seconds) {
    int frames = static_cast<int>(seconds * AudioDevice::kMixRate);
    std::vector<float> mix = AudioDevice::Render(frames);
    Heard h;
    double sum = 0;
    int crossings = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
        sum += double(mix[i]) * mix[i];
        h.peak = std::max(h.peak, std::abs(mix[i]));
        if (i >= 2 && i % 2 == 0 && (mix[i] >= 0) != (mix[i - 2] >= 0)) ++crossings;
    }
    h.rms = mix.empty() ? 0.f : static_cast<float>(std::sqrt(sum / double(mix.size())));
    h.crossingsPerSecond = static_cast<float>(crossings) / seconds;
    return h;
}

// Quieter than this is silence (the mixer's own noise floor is far below).
constexpr float kSilent = 1e-4f;

}  // namespace ts::test
