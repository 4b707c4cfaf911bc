#pragma once
// Pictures of a running scene, taken at a steady rate of its clock and rendered offscreen at the clip's size
// (the same path as a screenshot: the scene, then its UI), gathered into an animated WebP. The pictures are
// compressed on a thread of their own, so taking one costs a frame only its rendering.
#include <string>

#include "engine/render/BackgroundWebpWriter.h"

namespace ts {

class Scene;

class ClipRecorder {
public:
    struct Settings {
        int width = 360;
        int height = 640;
        int fps = 20;
        double maxSeconds = 10;
        AnimatedWebpWriter::Options webp;
    };

    ClipRecorder(Scene& scene, const Settings& settings);

    // Called after each frame with the seconds since the clip began: takes a picture when one is due (one only,
    // however many were due). false once the clip is full or a picture failed.
    bool Capture(double seconds);
    bool full() const;
    // Ends the clip at that many seconds (the earlier of this and maxSeconds counts): the picture due then is
    // the last one.
    void EndAt(double seconds);
    // Ends the clip one picture's length after the last picture and has it written once the pictures taken are
    // compressed; returns at once, done() says when it is over. Capture takes no more pictures after this.
    void Finish(const std::string& path);
    bool done() const { return !error_.empty() || writer_.done(); }
    bool saved() const { return error_.empty() && writer_.saved(); }
    // Share of the compression and writing done, 0..1.
    float progress() const { return writer_.progress(); }
    // Finish, then waits until the file is written; false and error() on failure.
    bool Save(const std::string& path);
    // Gives the clip up, unless its file is already being written, which is then finished; done() and saved()
    // then say what came of it.
    void GiveUp() { writer_.Stop(); }

    int frames() const { return writer_.framesTaken(); }
    // The clip's length so far, its last picture included.
    int durationMs() const;
    const Settings& settings() const { return settings_; }
    // Wall time spent rendering and reading back the pictures, and (on the other thread) compressing and writing.
    double renderMs() const { return renderMs_; }
    double encodeMs() const { return writer_.encodeMs(); }
    std::string error() const { return error_.empty() ? writer_.error() : error_; }

private:
    int SlotMs(int slot) const;

    Scene& scene_;
    Settings settings_;
    BackgroundWebpWriter writer_;
    int nextSlot_ = 0;
    long endMs_;
    bool finished_ = false;
    double renderMs_ = 0;
    std::string error_;
};

}  // namespace ts
