#pragma once
// Clips as 16-bit PCM WAV files, so a person can listen to them and tools can measure them.
#include <string>

namespace ts {

class AudioClip;

class WavFile {
public:
    // False (and a log line) when the file cannot be written completely.
    static bool Write(const std::string& path, const AudioClip& clip);
};

}  // namespace ts
