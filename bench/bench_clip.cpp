// What saving a clip costs in compression: the frames of a clip (made by `tumblestack clip`) encoded again at a
// few settings of the animated WebP writer. Prints milliseconds per frame, the total and the file size.
// Usage: bench_clip CLIP.webp
#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/AnimatedWebp.h"
#include "engine/render/AnimatedWebpWriter.h"
#include "engine/render/Bitmap.h"

using namespace ts;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_clip CLIP.webp (make one with `tumblestack clip --out CLIP.webp`)\n");
        return 2;
    }
    Log::Init("", true);
    std::string error;
    AnimatedWebp frames = AnimatedWebp::DecodeFile(argv[1], &error);
    if (frames.frames.empty()) {
        std::fprintf(stderr, "bench_clip: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::printf("%zu frames of %dx%d, %d ms\n", frames.frames.size(), frames.width, frames.height, frames.endMs.back());
    const AnimatedWebpWriter::Options settings[] = {{50, 0, true}, {50, 2, true}, {70, 2, true}, {50, 4, true}, {70, 4, true}};
    for (const auto& s : settings) {
        AnimatedWebpWriter writer(frames.width, frames.height, s);
        auto t0 = std::chrono::steady_clock::now();
        int start = 0;
        for (size_t i = 0; i < frames.frames.size(); ++i) {
            writer.AddFrame(frames.frames[i], start);
            start = frames.endMs[i];
        }
        auto t1 = std::chrono::steady_clock::now();
        size_t bytes = writer.Finish(start).size();
        auto t2 = std::chrono::steady_clock::now();
        double ms = std::chrono::duration<double, std::milli>(t2 - t0).count();
        // Finish alone: the one long wait at the end of a clip, on whichever thread compresses it.
        double finishMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
        std::printf("quality %3.0f method %d: %7.1f ms (%5.1f ms a frame, %6.1f ms to finish), %8zu bytes\n",
                    static_cast<double>(s.quality), s.method, ms, ms / static_cast<double>(frames.frames.size()),
                    finishMs, bytes);
    }
    return 0;
}
