#pragma once
// One sound as mono PCM samples in [-1, 1]. The samples stay in memory; the output gets its own copy the
// first time a source plays the clip.
#include <cstdint>
#include <string>
#include <vector>

namespace ts {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    float length() const { return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / sampleRate_ : 0.f; }

    // The clip's buffer on the open output, uploaded on first use; 0 when there is no output.
    unsigned Buffer() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
    mutable unsigned buffer_ = 0;
    mutable uint32_t generation_ = 0;
};

}  // namespace ts
