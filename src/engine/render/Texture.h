#pragma once
// A picture for materials. It lives on the CPU; the renderer uploads it when it first draws with it
// and again whenever version() changes, so headless runs never need a GPU.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace ts {

class Texture {
public:
    explicit Texture(Bitmap image);

    // A file that cannot be read or decoded logs a warning and gives a 1×1 white texture.
    static std::shared_ptr<Texture> Load(const std::string& path);
    static std::shared_ptr<Texture> FromEncoded(const uint8_t* bytes, size_t size, const std::string& label);
    static std::shared_ptr<Texture> White();
    // A two-colour checkerboard, handy for floors and tests.
    static std::shared_ptr<Texture> Checker(int size, int cells, Color a, Color b);

    const Bitmap& bitmap() const { return bitmap_; }
    int width() const { return bitmap_.width; }
    int height() const { return bitmap_.height; }
    void SetBitmap(Bitmap image);
    uint64_t version() const { return version_; }

    bool filterPoint = false;  // nearest instead of linear
    bool repeat = true;        // wrap instead of clamp

private:
    Bitmap bitmap_;
    uint64_t version_ = 1;
};

}  // namespace ts
