#pragma once
// The one sound output of the process. The game's window opens the speakers; everything else (tests,
// autoplay, screenshots, a machine without a sound card) mixes into memory, so the same sources, clips and
// listener run everywhere and a test can listen to what was really mixed.
#include <cstdint>
#include <string>
#include <vector>

namespace ts {

class AudioDevice {
public:
    enum class Output {
        Speakers,  // the default device; falls back to Silent when there is none
        Silent,    // mixed in step with the frames and dropped
        Manual,    // mixed only when Render is called (tests listen to it)
    };
    static constexpr int kMixRate = 48000;
    static constexpr int kChannels = 2;

    // Closes whatever is open first. False only when no output at all could be opened; the game then
    // plays on without sound.
    static bool Open(Output output);
    static void Close();
    static bool IsOpen() { return device_ != nullptr; }
    // Opens the silent output when nothing is open yet, so a tool that did not ask for speakers stays quiet.
    static bool EnsureOpen();
    static Output output() { return output_; }
    static int sampleRate() { return rate_; }
    static const std::string& deviceName() { return name_; }
    // Changes with every open and close: sound names made for an earlier device are never reused.
    static uint32_t generation() { return generation_; }

    // Manual and Silent outputs: mixes frames stereo frames of floats into out (2 × frames values).
    static bool Render(float* out, int frames);
    static std::vector<float> Render(int frames);
    // Once a frame: the silent output mixes the frame's share of time, so sounds end when they would have
    // on speakers.
    static void Advance(float seconds);

private:
    static bool OpenLoopback(Output output);
    static inline void* device_ = nullptr;
    static inline void* context_ = nullptr;
    static inline Output output_ = Output::Silent;
    static inline int rate_ = kMixRate;
    static inline std::string name_;
    static inline uint32_t generation_ = 1;
    static inline double pendingFrames_ = 0;
};

}  // namespace ts
