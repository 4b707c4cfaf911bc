#pragma once
// Touches, mouse and keys: held, and went down or up. Filled by the window layer or a test.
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
    Count
};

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
    static void AddMouseScroll(float notches) { scroll_ += notches; }

    // The primary pointer: the first touch, or else the left mouse button.
    static bool PointerDown();
    static bool PointerHeld();
    static Vec2 PointerPosition();

    // Feeding.
    static void SetMousePosition(Vec2 p) { mouse_ = p; }
    static void SetMouseButton(int b, bool pressed);
    static void SetKey(Key k, bool pressed);
    static void SetTouches(std::vector<Touch> touches);
    // Clears the went-down and went-up flags of the frame; called at the end of every frame.
    static void EndFrame();
    static void Reset();

private:
    static constexpr double kNoStep = -1;
    static bool Valid(int b) { return b >= 0 && b < 3; }
    static size_t Idx(Key k) { return static_cast<size_t>(k); }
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
    static inline double touchBeganStep_ = kNoStep;
    static inline float scroll_ = 0;
};

}  // namespace ts
