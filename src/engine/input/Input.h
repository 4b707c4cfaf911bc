#pragma once
// Touches, mouse, keys and the game controller: held, and went down or up. Filled by the window layer or a test.
// "Went down" means since the last frame for code running in a frame (Update), and since the last physics step
// for code running in a step (FixedUpdate): a press shorter than a step is seen by both, once each.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace ts {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // pixels, origin bottom left
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    Unknown, Space, Escape, Enter, Backspace, Left, Right, Up, Down, W, A, S, D, Tab, F11, PageUp, PageDown, Home, End,
    Shift, Count
};

// A game controller's buttons by where they sit on a standard pad: A is the bottom face button, B the right one.
enum class PadButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};

// What the player last played with, so prompts can name the right buttons. Keys change nothing: they go along
// with either.
enum class InputDevice { Pointer, Pad };

class Input {
public:
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int i) { return touches_[static_cast<size_t>(i)]; }
    static Vec2 mousePosition() { return mouse_; }
    static bool GetMouseButton(int b) { return Valid(b) && held_[b]; }
    static bool GetMouseButtonDown(int b) { return Valid(b) && Went(down_[b], downStep_[b]); }
    static bool GetMouseButtonUp(int b) { return Valid(b) && Went(up_[b], upStep_[b]); }
    static bool GetKey(Key k) { return keyHeld_[Idx(k)]; }
    static bool GetKeyDown(Key k) { return Went(keyDown_[Idx(k)], keyDownStep_[Idx(k)]); }
    // Wheel notches turned this frame: positive away from the player (scroll up), negative towards.
    static float mouseScrollDelta() { return scroll_; }
    static void AddMouseScroll(float notches);

    // Game controllers: every connected pad counts as one.
    static bool GetPadButton(PadButton b) { return padHeld_[Idx(b)]; }
    static bool GetPadButtonDown(PadButton b) { return Went(padDown_[Idx(b)], padDownStep_[Idx(b)]); }
    // Takes a press for this frame: later readers no longer see it go down. For a press that one
    // behaviour answers and the UI must not answer again.
    static void UsePadButtonDown(PadButton b);
    // The left stick, each axis -1..1, x right and y up, with the dead zone already taken out.
    static Vec2 padStick() { return stick_; }
    static int padCount() { return pads_; }
    // A pad button or the stick since the last press, touch, wheel turn or move of the mouse: Pad.
    static InputDevice lastDevice() { return device_; }

    // The primary pointer: the first touch, or else the left mouse button.
    static bool PointerDown();
    static bool PointerHeld();
    static Vec2 PointerPosition();

    // Feeding.
    static void SetMousePosition(Vec2 p);
    static void SetMouseButton(int b, bool pressed);
    static void SetKey(Key k, bool pressed);
    static void SetTouches(std::vector<Touch> touches);
    static void SetPadButton(PadButton b, bool pressed);
    static void SetPadStick(Vec2 stick);
    static void SetLastDevice(InputDevice d) { device_ = d; }
    static void SetPadCount(int n) { pads_ = n; }
    // Lets go of every pad button and centres the stick: the pad that held them is gone.
    static void ReleasePad();
    // Clears the went-down and went-up flags of the frame; called at the end of every frame.
    static void EndFrame();
    static void Reset();

private:
    static constexpr double kNoStep = -1;
    static bool Valid(int b) { return b >= 0 && b < 3; }
    static size_t Idx(Key k) { return static_cast<size_t>(k); }
    static size_t Idx(PadButton b) { return static_cast<size_t>(b); }
    static constexpr size_t kPadButtons = static_cast<size_t>(PadButton::Count);
    // Inside a physics step an event counts when it came before that step: its stamp is the step's start time.
    static bool Went(bool inFrame, double step);
    static double NextStep();

    static inline std::vector<Touch> touches_;
    static inline Vec2 mouse_;
    static inline std::array<bool, 3> held_{}, down_{}, up_{};
    static inline std::array<double, 3> downStep_{kNoStep, kNoStep, kNoStep}, upStep_{kNoStep, kNoStep, kNoStep};
    static inline std::array<bool, static_cast<size_t>(Key::Count)> keyHeld_{}, keyDown_{};
    static inline std::array<double, static_cast<size_t>(Key::Count)> keyDownStep_ = [] {
        std::array<double, static_cast<size_t>(Key::Count)> a{};
        a.fill(kNoStep);
        return a;
    }();
    static inline std::array<bool, kPadButtons> padHeld_{}, padDown_{};
    static inline std::array<double, kPadButtons> padDownStep_ = [] {
        std::array<double, kPadButtons> a{};
        a.fill(kNoStep);
        return a;
    }();
    static inline Vec2 stick_{};
    static inline int pads_ = 0;
    static inline double touchBeganStep_ = kNoStep;
    static inline float scroll_ = 0;
    static inline InputDevice device_ = InputDevice::Pointer;
};

}  // namespace ts
