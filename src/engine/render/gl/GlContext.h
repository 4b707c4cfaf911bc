#pragma once
// Which GL context is current. GPU objects remember the context they were made in and are only
// deleted while it still exists (a context takes its objects with it when it goes).
#include <cstdint>

namespace ts {

class GlContext {
public:
    // Uploads bind on this texture unit so they never disturb the units a pass has bound for drawing.
    static constexpr int kUploadUnit = 7;
    static void SelectUploadUnit();

    // Called by the window layer when its context is made current and just before it is destroyed.
    static void Created() { live_ = ++counter_; }
    static void Destroyed() { live_ = 0; }
    static uint64_t live() { return live_; }
    static bool IsLive(uint64_t id) { return id != 0 && id == live_; }

private:
    static inline uint64_t counter_ = 0;
    static inline uint64_t live_ = 0;
};

}  // namespace ts
