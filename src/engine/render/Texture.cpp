/*
 * Makes textures from bitmaps, files, encoded bytes or a generated pattern. A failed load is
 * logged and yields a white texture instead of null, so callers can go on drawing.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

namespace ts {

Texture::Texture(Bitmap image) { SetBitmap(std::move(image)); }

void Texture::SetBitmap(Bitmap image) {
    // An empty image becomes one white pixel, so bitmap_ has a pixel to sample.
    bitmap_ = image.empty() ? Bitmap(1, 1, Color{1, 1, 1, 1}) : std::move(image);
    ++version_;
}

// Makes a new object on each call, so changing one white texture leaves the others alone.
std::shared_ptr<Texture> Texture::White() { return std::make_shared<Texture>(Bitmap(1, 1, Color{1, 1, 1, 1})); }

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    std::string error;
    Bitmap img = Bitmap::DecodeFile(path, &error);
    if (img.empty()) {
        Log::Warn("texture {} could not be loaded ({}); using plain white", path, error);
        return White();
    }
    return std::make_shared<Texture>(std::move(img));
}

std::shared_ptr<Texture> Texture::FromEncoded(const uint8_t* bytes, size_t size, const std::string& label) {
    std::string error;
    Bitmap img = Bitmap::DecodeMemory(bytes, size, &error);
    if (img.empty()) {
        Log::Warn("texture {} could not be decoded ({}); using plain white", label, error);
        return White();
    }
    return std::make_shared<Texture>(std::move(img));
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, Color a, Color b) {
    size = size > 0 ? size : 1;
    cells = cells > 0 ? cells : 1;
    Bitmap img(size, size);
    // Rounds down, at least 1 to avoid dividing by zero below. Size 8 with 3 cells gives 2-pixel
    // squares, so four fit per side.
    int cell = size / cells > 0 ? size / cells : 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) img.SetPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
    auto t = std::make_shared<Texture>(std::move(img));
    t->filterPoint = true;
    return t;
}

}  // namespace ts
