/*
 * Feeds RGBA frames one by one to libwebp's animation encoder and turns the result into a byte
 * buffer or a file. The constructor opens the encoder, AddFrame checks and compresses frames whose
 * times must grow, and Finish closes the last frame and assembles the clip, once per writer. When
 * the constructor fails, encoder_ stays null and later calls report the error it left behind.
 * Failures pass through Failed, which keeps the message for error() and logs it.
 */
#include "engine/render/AnimatedWebpWriter.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/render/Bitmap.h"

namespace ts {

namespace {
// WebP's own limit on a side.
constexpr int kMaxSide = WEBP_MAX_DIMENSION;
// How long a single frame shows when no end time says.
constexpr int kLoneFrameMs = 100;

const char* EncoderError(WebPAnimEncoder* encoder) {
    const char* e = encoder ? WebPAnimEncoderGetError(encoder) : nullptr;
    return e && *e ? e : "unknown encoder failure";
}
}  // namespace

AnimatedWebpWriter::AnimatedWebpWriter(int width, int height, Options options)
    : width_(width), height_(height), options_(options) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Failed("a clip of " + std::to_string(width) + "x" + std::to_string(height) + " cannot be made");
        return;
    }
    WebPAnimEncoderOptions encoderOptions;
    if (!WebPAnimEncoderOptionsInit(&encoderOptions)) {
        Failed("this libwebp does not match the one the game was built with");
        return;
    }
    // libwebp counts plays here: 0 repeats without end, 1 shows the clip a single time.
    encoderOptions.anim_params.loop_count = options.loop ? 0 : 1;
    encoderOptions.anim_params.bgcolor = 0xff000000;  // opaque black behind the first frame
    encoder_ = WebPAnimEncoderNew(width, height, &encoderOptions);
    if (!encoder_) Failed("the WebP animation encoder could not start");
}

AnimatedWebpWriter::~AnimatedWebpWriter() {
    if (encoder_) WebPAnimEncoderDelete(encoder_);
}

// Returns false in every case, so a check can log, store the message and leave in one return
// statement.
bool AnimatedWebpWriter::Failed(std::string message) {
    error_ = std::move(message);
    Log::Error("animated WebP: {}", error_);
    return false;
}

bool AnimatedWebpWriter::AddFrame(const Bitmap& frame, int timestampMs) {
    if (!encoder_ || finished_) return Failed(finished_ ? "the clip is already finished" : error_);
    // The byte count is checked too, since the import below reads width_ * 4 bytes for each row: a
    // 360x640 frame must hold 921600 bytes.
    if (frame.width != width_ || frame.height != height_ ||
        frame.rgba.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4)
        return Failed("a frame of " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
                      " does not fit a clip of " + std::to_string(width_) + "x" + std::to_string(height_));
    // lastMs_ starts at -1, so the first frame may be at 0 but not before it.
    if (timestampMs <= lastMs_) return Failed("frame times must grow; " + std::to_string(timestampMs) +
                                              " ms comes after " + std::to_string(lastMs_) + " ms");
    WebPConfig config;
    if (!WebPConfigInit(&config)) return Failed("this libwebp does not match the one the game was built with");
    config.quality = options_.quality;
    config.method = options_.method;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return Failed("this libwebp does not match the one the game was built with");
    picture.use_argb = 1;
    picture.width = width_;
    picture.height = height_;
    bool ok = WebPPictureImportRGBA(&picture, frame.rgba.data(), width_ * 4) &&
              WebPAnimEncoderAdd(encoder_, &picture, timestampMs, &config);
    WebPPictureFree(&picture);
    if (!ok) return Failed(std::string("a frame could not be encoded: ") + EncoderError(encoder_));
    ++frames_;
    // The first frame has none before it and leaves 0 here. Finish falls back on this length when
    // its end time is too early: after frames at 0 and 40, Finish(30) ends the clip at 80.
    lastLengthMs_ = lastMs_ < 0 ? 0 : timestampMs - lastMs_;
    lastMs_ = timestampMs;
    return true;
}

std::vector<uint8_t> AnimatedWebpWriter::Finish(int endMs) {
    if (!encoder_ || finished_) {
        Failed(finished_ ? "the clip is already finished" : error_);
        return {};
    }
    // Set before the checks below, so a Finish that fails also ends the writer.
    finished_ = true;
    if (frames_ == 0) {
        Failed("a clip needs at least one frame");
        return {};
    }
    // The end time closes the last frame; one that does not come after it gets the length of the frame before.
    if (endMs <= lastMs_) endMs = lastMs_ + (lastLengthMs_ > 0 ? lastLengthMs_ : kLoneFrameMs);
    WebPData data;
    WebPDataInit(&data);
    // A null frame adds no picture; its time tells libwebp when the last one ends, and it must
    // come before the assembly.
    if (!WebPAnimEncoderAdd(encoder_, nullptr, endMs, nullptr) || !WebPAnimEncoderAssemble(encoder_, &data)) {
        Failed(std::string("the clip could not be put together: ") + EncoderError(encoder_));
        WebPDataClear(&data);
        return {};
    }
    std::vector<uint8_t> bytes(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return bytes;
}

bool AnimatedWebpWriter::FinishToFile(int endMs, const std::string& path) {
    std::vector<uint8_t> bytes = Finish(endMs);
    if (bytes.empty()) return false;
    std::string why;
    if (!WriteFileSafely(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why))
        return Failed("cannot write " + path + ": " + why);
    return true;
}

}  // namespace ts
