#pragma once
// Pictures of a running scene, taken at a steady rate of its clock and rendered offscreen at the clip's size
// (the same path as a screenshot: the scene, then its UI), gathered into an animated WebP.
#include <string>

#include "engine/render/AnimatedWebpWriter.h"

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
    // Ends the clip one picture's length after the last picture and writes it; false and error() on failure.
    bool Save(const std::string& path);

    int frames() const { return writer_.frameCount(); }
    // The clip's length so far, its last picture included.
    int durationMs() const;
    const Settings& settings() const { return settings_; }
    // Wall time spent rendering and reading back the pictures, and compressing them (Save included).
    double renderMs() const { return renderMs_; }
    double encodeMs() const { return encodeMs_; }
    const std::string& error() const { return error_.empty() ? writer_.error() : error_; }

private:
    int SlotMs(int slot) const;

    Scene& scene_;
    Settings settings_;
    AnimatedWebpWriter writer_;
    int nextSlot_ = 0;
    long endMs_;
    double renderMs_ = 0, encodeMs_ = 0;
    std::string error_;
};

}  // namespace ts
