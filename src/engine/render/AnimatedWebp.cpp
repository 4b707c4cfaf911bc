/*
 * Decodes WebP data into full-canvas RGBA bitmaps with their end times. DecodeFile reads the whole
 * file into memory and passes it to Decode, where libwebp's animation decoder composes each frame
 * onto the canvas. A failure at any frame discards those already decoded and returns a default
 * result, with the reason in error if the caller passed one.
 */
#include "engine/render/AnimatedWebp.h"

#include <webp/demux.h>

#include <fstream>
#include <iterator>

namespace ts {

namespace {
AnimatedWebp Failed(std::string* error, const char* why) {
    if (error) *error = why;
    return {};
}
}  // namespace

AnimatedWebp AnimatedWebp::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
    WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return Failed(error, "this libwebp does not match the game's");
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* dec = WebPAnimDecoderNew(&data, &options);
    if (!dec) return Failed(error, "not a WebP image");
    AnimatedWebp out;
    WebPAnimInfo info;
    bool ok = WebPAnimDecoderGetInfo(dec, &info);
    if (ok) {
        out.width = static_cast<int>(info.canvas_width);
        out.height = static_cast<int>(info.canvas_height);
        out.loopCount = static_cast<int>(info.loop_count);
    }
    const size_t size = static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4;
    while (ok && WebPAnimDecoderHasMoreFrames(dec)) {
        uint8_t* rgba = nullptr;
        int end = 0;
        ok = WebPAnimDecoderGetNext(dec, &rgba, &end);
        if (!ok) break;
        Bitmap frame;
        frame.width = out.width;
        frame.height = out.height;
        // The decoder owns rgba and reuses it for the next frame, so the pixels must be copied
        // now.
        frame.rgba.assign(rgba, rgba + size);
        out.frames.push_back(std::move(frame));
        // Times count from the start of the animation: frames lasting 100 and 50 ms are stored as
        // 100 and 150.
        out.endMs.push_back(end);
    }
    WebPAnimDecoderDelete(dec);
    if (!ok) return Failed(error, "a frame could not be decoded");
    return out;
}

AnimatedWebp AnimatedWebp::DecodeFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failed(error, "the file cannot be read");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, error);
}

}  // namespace ts
