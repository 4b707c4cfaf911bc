#pragma once
// An animated WebP read back whole through libwebp's animation decoder: every frame as a viewer shows it
// (composited over the ones before), and when each one ends.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace ts {

struct AnimatedWebp {
    int width = 0, height = 0;
    int loopCount = 0;       // 0 loops for ever
    std::vector<Bitmap> frames;
    std::vector<int> endMs;  // when each frame ends: the last one is the animation's length
    int durationMs() const { return endMs.empty() ? 0 : endMs.back(); }

    // Empty (no frames) and the reason in error when the bytes are no animated WebP.
    static AnimatedWebp Decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    static AnimatedWebp DecodeFile(const std::string& path, std::string* error = nullptr);
};

}  // namespace ts
