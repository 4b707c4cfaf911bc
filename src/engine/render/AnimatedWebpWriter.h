#pragma once
// An animated WebP built frame by frame: RGBA pictures of one size, each shown from its timestamp until the
// next one's, the last until the end time given to Finish. Times count from the first frame's. Each frame is compressed as it is added, so only
// the compressed animation stays in memory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct WebPAnimEncoder;

namespace ts {

struct Bitmap;

class AnimatedWebpWriter {
public:
    struct Options {
        float quality = 50;  // lossy quality, 0-100: 50 keeps a 10 s clip of 360x640 under 5 MB
        int method = 2;      // 0 (fastest) to 6 (smallest)
        bool loop = true;    // plays again and again, as viewers and chat apps expect of a short clip
    };

    AnimatedWebpWriter(int width, int height, Options options);
    AnimatedWebpWriter(int width, int height) : AnimatedWebpWriter(width, height, Options{}) {}
    ~AnimatedWebpWriter();
    AnimatedWebpWriter(const AnimatedWebpWriter&) = delete;
    AnimatedWebpWriter& operator=(const AnimatedWebpWriter&) = delete;

    // A frame of the writer's size, later than the one before. false (and error()) otherwise; the frames
    // added so far stay usable.
    bool AddFrame(const Bitmap& frame, int timestampMs);
    // The finished animation, its last frame shown until endMs; empty (and error()) without frames or when the
    // encoder fails. The writer takes no frames after this.
    std::vector<uint8_t> Finish(int endMs);
    // Finish, written to path through a temporary file.
    bool FinishToFile(int endMs, const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    int frameCount() const { return frames_; }
    int lastTimestampMs() const { return lastMs_; }
    const std::string& error() const { return error_; }

private:
    bool Failed(std::string message);

    int width_, height_;
    Options options_;
    WebPAnimEncoder* encoder_ = nullptr;
    int frames_ = 0;
    int lastMs_ = -1;
    int lastLengthMs_ = 0;
    bool finished_ = false;
    std::string error_;
};

}  // namespace ts
