// Any bytes through the engine's picture decoder: a decoded picture is whole (its pixels fill width x height)
// and a refused one is empty with a reason.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const ts::Bitmap img = ts::Bitmap::DecodeMemory(data, size, &error);
    const bool whole = img.rgba.size() == static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4;
    if (!whole || (img.empty() && error.empty())) {
        std::fprintf(stderr, "==fuzz== a %dx%d picture with %zu bytes of pixels (%s)\n", img.width, img.height,
                     img.rgba.size(), error.c_str());
        std::abort();
    }
    if (!img.empty()) (void)img.GetPixel(img.width - 1, img.height - 1);
    return 0;
}
