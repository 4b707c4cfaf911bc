/*
 * Builds the whole file in memory, a 44-byte header and then the samples, and writes it in one go,
 * so the sizes in the header are known before the first byte goes out.
 */
#include "engine/audio/WavFile.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace ts {

namespace {
// WAV numbers are little-endian, so the low byte goes first on any machine.
void Put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::vector<char>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

bool WavFile::Write(const std::string& path, const AudioClip& clip) {
    const auto& s = clip.samples();
    const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    // 0.5 becomes 16383.5, rounds to 16384 and is stored as 00 40.
    for (float v : s) Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.f))));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    f.close();
    // Checked after close, because buffered bytes may fail only then.
    if (!f) {
        Log::Error("sound: could not write {}", path);
        return false;
    }
    return true;
}

}  // namespace ts
