#pragma once
// SDL's virtual joystick standing in for a real pad in tests.
#include <SDL2/SDL.h>

namespace ts::test {

// Plugs in a standard pad: every button and axis of SDL's game controller layout. Returns its device index,
// negative when SDL could not attach one.
inline int AttachVirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "test pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

// The open joystick of a plugged-in virtual pad, whose buttons and axes the test sets; null before the game
// has opened it.
inline SDL_Joystick* VirtualPadStick(int device) {
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
}

}  // namespace ts::test
