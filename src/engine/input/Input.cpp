/*
 * Turns device events into held states and into went-down and went-up edges. A button or key edge
 * is recorded twice, as a flag that EndFrame clears and as the fixed time of the next physics
 * step; Went picks the one that fits the running code. The setters other than SetKey also track
 * the last device used, and the pointer queries put the first touch before the mouse.
 */
#include "engine/input/Input.h"

#include "engine/core/Time.h"

namespace ts {

// Events between steps belong to the step that runs next, the one starting at the current fixed time.
double Input::NextStep() { return Time::fixedTime; }

// A press stamped 0.40 counts in the step whose fixed time is 0.40 and no longer in the one at
// 0.42. Exact comparison works because the stamp is a copy of Time::fixedTime.
bool Input::Went(bool inFrame, double step) { return Time::inFixedStep ? step == Time::fixedTime : inFrame; }

namespace {
// A mouse moved this far (pixels) in one go is in the player's hand, not nudged by the desk.
constexpr float kMouseMoveForPointer = 6.f;
}  // namespace

void Input::SetMousePosition(Vec2 p) {
    // Measured from the last reported position: two moves of 4 pixels change nothing, one of 6
    // switches the device.
    if ((p - mouse_).Length() >= kMouseMoveForPointer) device_ = InputDevice::Pointer;
    mouse_ = p;
}

void Input::AddMouseScroll(float notches) {
    scroll_ += notches;
    if (notches != 0) device_ = InputDevice::Pointer;
}

void Input::SetPadStick(Vec2 stick) {
    stick_ = stick;
    if (stick.x != 0 || stick.y != 0) device_ = InputDevice::Pad;
}

void Input::SetMouseButton(int b, bool pressed) {
    if (!Valid(b)) return;
    if (pressed) device_ = InputDevice::Pointer;
    // held_ still has the old state here and is written last, so a repeated press while held makes
    // no new edge.
    if (pressed && !held_[b]) {
        down_[b] = true;
        downStep_[b] = NextStep();
    }
    if (!pressed && held_[b]) {
        up_[b] = true;
        upStep_[b] = NextStep();
    }
    held_[b] = pressed;
}

void Input::SetKey(Key k, bool pressed) {
    if (pressed && !keyHeld_[Idx(k)]) {
        keyDown_[Idx(k)] = true;
        keyDownStep_[Idx(k)] = NextStep();
    }
    keyHeld_[Idx(k)] = pressed;
}

void Input::SetPadButton(PadButton b, bool pressed) {
    if (pressed) device_ = InputDevice::Pad;
    if (pressed && !padHeld_[Idx(b)]) {
        padDown_[Idx(b)] = true;
        padDownStep_[Idx(b)] = NextStep();
    }
    padHeld_[Idx(b)] = pressed;
}

// Drops both the flag and the stamp, so frame and step readers alike lose the press. padHeld_
// stays, so holding on makes no new press.
void Input::UsePadButtonDown(PadButton b) {
    padDown_[Idx(b)] = false;
    padDownStep_[Idx(b)] = kNoStep;
}

void Input::ReleasePad() {
    padHeld_.fill(false);
    stick_ = {};
}

void Input::SetTouches(std::vector<Touch> touches) {
    touches_ = std::move(touches);
    if (!touches_.empty()) device_ = InputDevice::Pointer;
    if (!touches_.empty() && touches_[0].phase == TouchPhase::Began) touchBeganStep_ = NextStep();
}

// The step stamps stay: a frame can end before a physics step has run, and that step must still
// see the press.
void Input::EndFrame() {
    scroll_ = 0;
    down_.fill(false);
    up_.fill(false);
    keyDown_.fill(false);
    padDown_.fill(false);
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
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
    keyHeld_.fill(false);
    keyDown_.fill(false);
    downStep_.fill(kNoStep);
    upStep_.fill(kNoStep);
    keyDownStep_.fill(kNoStep);
    touchBeganStep_ = kNoStep;
    scroll_ = 0;
    padHeld_.fill(false);
    padDown_.fill(false);
    padDownStep_.fill(kNoStep);
    stick_ = {};
    pads_ = 0;
    device_ = InputDevice::Pointer;
}

bool Input::PointerDown() {
    if (!touches_.empty()) return Went(touches_[0].phase == TouchPhase::Began, touchBeganStep_);
    return GetMouseButtonDown(0);
}

bool Input::PointerHeld() {
    if (!touches_.empty()) return touches_[0].phase != TouchPhase::Ended && touches_[0].phase != TouchPhase::Canceled;
    return held_[0];
}

Vec2 Input::PointerPosition() { return touches_.empty() ? mouse_ : touches_[0].position; }

}  // namespace ts
