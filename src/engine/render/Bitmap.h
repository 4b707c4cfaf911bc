#pragma once
// An RGBA8 picture in memory, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ts {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Bitmap() = default;
    Bitmap(int w, int h, Color fill = {});
    bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
    // Out-of-range coordinates are clamped to the edge.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Turns the picture upside down (the first row becomes the last).
    void FlipRows();

    // stb_image does the decoding; a failure leaves an empty image and a message in error.
    static Bitmap DecodeFile(const std::string& path, std::string* error = nullptr);
    static Bitmap DecodeMemory(const uint8_t* bytes, size_t size, std::string* error = nullptr);
    // A PNG through stb_image_write; false (and a log line) when the file cannot be written. The picture goes
    // to a temporary file first and replaces path only once it is complete, so a full disk leaves no half file.
    bool WritePng(const std::string& path) const;
    // PNG or JPEG by the file's extension (.png, .jpg, .jpeg, any case); false for any other extension.
    bool Write(const std::string& path) const;
    static bool HasImageExtension(const std::string& path);
};

}  // namespace ts
