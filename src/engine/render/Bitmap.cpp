/*
 * Creates, edits, decodes and encodes RGBA8 pictures, with stb_image reading and stb_image_write
 * writing. DecodeFile loads the whole file and passes it to DecodeMemory, which turns away refused
 * or oversized input before the full decode and lets FromStb copy the result. Write picks PNG or
 * JPEG by extension; both are encoded into a string first and then handed to WriteFileSafely, so a
 * failed encode never touches the file. A failed decode returns an empty bitmap, a failed write
 * returns false.
 */
#include "engine/render/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/render/PictureCheck.h"

namespace ts {

namespace {
constexpr int kMaxPictureSide = 16384;
// Both limits apply: 16384x2048 just fits, while 16384x4096 has legal sides but twice the pixels
// allowed.
constexpr int64_t kMaxPicturePixels = int64_t{1} << 25;  // 8192 x 4096: 128 MB of pixels

// Adding 0.5 rounds to the nearest value where the cast alone would cut off: 0.5 gives 128, not
// 127.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.f + 0.5f); }

// Takes ownership of pixels, which must hold four bytes per pixel, and frees them after the copy;
// null means the decode failed.
Bitmap FromStb(unsigned char* pixels, int w, int h, std::string* error) {
    Bitmap img;
    if (!pixels) {
        // stb_image gives no reason for some damaged pictures; the log still needs one.
        const char* reason = stbi_failure_reason();
        if (error) *error = reason && *reason ? reason : "not a picture that can be decoded";
        return img;
    }
    img.width = w;
    img.height = h;
    img.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return img;
}
}  // namespace

// Negative sides become 0, which gives an empty bitmap instead of a huge allocation.
Bitmap::Bitmap(int w, int h, Color fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(x, y, fill);
}

void Bitmap::FlipRows() {
    if (empty()) return;
    size_t row = static_cast<size_t>(width) * 4;
    // Swaps from both ends inward: with 5 rows, 0 and 4 then 1 and 3 trade places, and row 2
    // stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * top),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * (top + 1)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * bottom));
}

Color Bitmap::GetPixel(int x, int y) const {
    if (empty()) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Bitmap::SetPixel(int x, int y, Color c) {
    // Unlike in GetPixel, a point outside is ignored and not clamped, so drawing past the edge
    // does not smear it.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Bitmap Bitmap::DecodeFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the file";
        return {};
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodeMemory(bytes.data(), bytes.size(), error);
}

Bitmap Bitmap::DecodeMemory(const uint8_t* bytes, size_t size, std::string* error) {
    // stb_image takes the length as an int, so a larger size would not survive the casts below.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        if (error) *error = "too large for a picture";
        return {};
    }
    if (std::string refusal = PictureCheck::Refusal(bytes, size); !refusal.empty()) {
        if (error) *error = std::move(refusal);
        return {};
    }
    // stbi_info reads the header without decoding, so the size is known before pixels are
    // allocated. A header it cannot read goes on to the load, whose failure FromStb reports.
    int w = 0, h = 0, n = 0;
    // A damaged header can claim a picture of gigabytes; what the game shows is far smaller.
    if (stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &n) &&
        (w > kMaxPictureSide || h > kMaxPictureSide || static_cast<int64_t>(w) * h > kMaxPicturePixels)) {
        if (error) *error = "a picture of " + std::to_string(w) + "x" + std::to_string(h) + " is too large";
        return {};
    }
    unsigned char* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    return FromStb(pixels, w, h, error);
}

namespace {

enum class Format { Png, Jpeg, Other };

Format FormatOf(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".png") return Format::Png;
    if (ext == ".jpg" || ext == ".jpeg") return Format::Jpeg;
    return Format::Other;
}

// stb_image_write may call this many times for one picture, so each piece is appended.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool Bitmap::HasImageExtension(const std::string& path) { return FormatOf(path) != Format::Other; }

bool Bitmap::WritePng(const std::string& path) const {
    if (empty()) {
        Log::Error("cannot write {}: the image is empty", path);
        return false;
    }
    std::string bytes;
    if (!stbi_write_png_to_func(Append, &bytes, width, height, 4, rgba.data(), width * 4)) {
        Log::Error("cannot encode the PNG {}", path);
        return false;
    }
    return WriteFileSafely(path, bytes);
}

bool Bitmap::Write(const std::string& path) const {
    const Format f = FormatOf(path);
    if (f == Format::Png) return WritePng(path);
    if (f == Format::Other) {
        Log::Error("cannot write {}: pictures are .png, .jpg or .jpeg files", path);
        return false;
    }
    if (empty()) {
        Log::Error("cannot write {}: the image is empty", path);
        return false;
    }
    std::string bytes;
    // 92 is the JPEG quality out of 100; the alpha channel is not stored.
    if (!stbi_write_jpg_to_func(Append, &bytes, width, height, 4, rgba.data(), 92)) {
        Log::Error("cannot encode the JPEG {}", path);
        return false;
    }
    return WriteFileSafely(path, bytes);
}

}  // namespace ts
