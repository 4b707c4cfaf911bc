#include "engine/input/Input.h"

namespace ts {

void Input::SetMouseButton(int b, bool pressed) {
    if (!Valid(b)) return;
    if (pressed && !held_[b]) down_[b] = true;
    if (!pressed && held_[b]) up_[b] = true;
    held_[b] = pressed;
}

void Input::SetKey(Key k, bool pressed) {
    if (pressed && !keyHeld_[Idx(k)]) keyDown_[Idx(k)] = true;
    keyHeld_[Idx(k)] = pressed;
}

void Input::EndFrame() {
    down_.fill(false);
    up_.fill(false);
    keyDown_.fill(false);
    scroll_ = 0;
    // Ended touches are gone next frame; the rest become stationary until moved again.
    std::vector<Touch> kept;
    for (Touch t : touches_) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        kept.push_back(t);
    }
    touches_ = std::move(kept);
}

void Input::Reset() {
    touches_.clear();
    mouse_ = {};
    scroll_ = 0;
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
    keyHeld_.fill(false);
    keyDown_.fill(false);
}

bool Input::PointerDown() {
    if (!touches_.empty()) return touches_[0].phase == TouchPhase::Began;
    return down_[0];
}

bool Input::PointerHeld() {
    if (!touches_.empty()) return touches_[0].phase != TouchPhase::Ended && touches_[0].phase != TouchPhase::Canceled;
    return held_[0];
}

Vec2 Input::PointerPosition() { return touches_.empty() ? mouse_ : touches_[0].position; }

}  // namespace ts
