// What the player last played with: a pad's button or stick, or the mouse, a finger and the wheel.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"

using namespace ts;

// The rows run in order on the shared static Input state, so each expects what the rows before it
// left behind. Releasing A and pressing Enter expect Pad only because the first row set it, and
// moving or inserting a row can change what its neighbours check. Small movements must not switch:
// a nudge of (1, 1) keeps Pad, while 40 along x gives Pointer.
TEST(InputDeviceTest, TheLastThingTouchedDecides) {
    const struct {
        const char* what;
        std::function<void()> feed;
        InputDevice after;
    } steps[] = {
        {"a pad button", [] { Input::SetPadButton(PadButton::A, true); }, InputDevice::Pad},
        {"letting it go", [] { Input::SetPadButton(PadButton::A, false); }, InputDevice::Pad},
        {"a key", [] { Input::SetKey(Key::Enter, true); }, InputDevice::Pad},
        {"a mouse nudged a pixel", [] { Input::SetMousePosition(Input::mousePosition() + Vec2{1, 1}); },
         InputDevice::Pad},
        {"a mouse button", [] { Input::SetMouseButton(0, true); }, InputDevice::Pointer},
        {"the stick in its dead zone", [] { Input::SetPadStick({}); }, InputDevice::Pointer},
        {"the stick leaned", [] { Input::SetPadStick({0.4f, 0}); }, InputDevice::Pad},
        {"the mouse moved across the screen", [] { Input::SetMousePosition(Input::mousePosition() + Vec2{40, 0}); },
         InputDevice::Pointer},
        {"the shoulder button", [] { Input::SetPadButton(PadButton::RightShoulder, true); }, InputDevice::Pad},
        {"the wheel", [] { Input::AddMouseScroll(1); }, InputDevice::Pointer},
        {"the D-pad", [] { Input::SetPadButton(PadButton::DpadDown, true); }, InputDevice::Pad},
        {"a finger", [] { Input::SetTouches({Touch{1, {10, 10}, TouchPhase::Began}}); }, InputDevice::Pointer},
    };
    Input::Reset();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Pointer);
    for (const auto& s : steps) {
        s.feed();
        EXPECT_EQ(Input::lastDevice(), s.after) << s.what;
    }
    // The finger in the last row already left Pointer, so a pad press comes first; otherwise the
    // check after Reset would hold even if Reset left the device alone.
    Input::SetPadButton(PadButton::B, true);
    Input::Reset();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Pointer);
}
