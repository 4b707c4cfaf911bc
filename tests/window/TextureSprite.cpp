/*
 * Builds the picture in code, one pixel per colour, with smoothing and repeat turned off so that
 * red and blue don't mix at the edges.
 */
#include "window/TextureSprite.h"

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/UIIcons.h"

namespace ts::testing {

void RegisterRedBlueSprite(const std::string& name) {
    Bitmap pixels(2, 1);
    pixels.SetPixel(0, 0, {1, 0, 0, 1});
    pixels.SetPixel(1, 0, {0, 0, 1, 1});
    auto texture = std::make_shared<Texture>(std::move(pixels));
    texture->filterPoint = true;
    texture->repeat = false;
    UIIcons::RegisterTexture(name, texture);
}

}  // namespace ts::testing
