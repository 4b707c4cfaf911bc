#pragma once
// Turns finger down/move/up events into the per-frame touch list: small finger ids reused like a phone's,
// Began/Moved/Stationary/Ended phases, and ended touches kept for exactly one frame.
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"

namespace ts {

class TouchTracker {
public:
    // At the start of a frame's events: drops last frame's ended touches, marks the rest stationary.
    void BeginFrame();
    void Down(int64_t device, Vec2 position);
    void Move(int64_t device, Vec2 position);
    void Up(int64_t device, Vec2 position, bool canceled = false);
    const std::vector<Touch>& touches() const { return touches_; }
    void Clear();

private:
    Touch* Find(int64_t device);
    int FreeId() const;
    std::vector<Touch> touches_;
    std::vector<int64_t> devices_;  // parallel to touches_
};

}  // namespace ts
