/*
 * Turns SDL's game controller events into pad buttons, one stick and a pad count in Input. Start
 * brings up the SDL subsystem, after which Poll drains the queued controller events into Handle,
 * which opens, closes or reads the pads. All open pads feed the same buttons and stick, so the
 * latest event wins whichever pad it came from.
 */
#include "engine/app/GameControllers.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace ts {

namespace {
// out is written only when this returns true. Buttons without a PadButton, such as the guide
// button, return false and Handle drops them.
bool MapButton(Uint8 b, PadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
        case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
        default: return false;
    }
}
}  // namespace

GameControllers::~GameControllers() {
    // Pads are closed while the subsystem still runs. It is quit only if Start succeeded, because
    // SDL counts its starts and stops.
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    open_.clear();
    Input::ReleasePad();
    Input::SetPadCount(0);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GameControllers::Start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warn("game controllers are not available: {}", SDL_GetError());
        return false;
    }
    started_ = true;
    // The pads already plugged in arrive as "added" events like the ones plugged in later.
    return true;
}

void GameControllers::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        Log::Info("joystick '{}' has no known button layout; not used", SDL_JoystickNameForIndex(deviceIndex));
        return;
    }
    // The device index is only a place in the current list and shifts as pads come and go. The
    // instance id stays with the pad and is what its later events carry.
    int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL counts the opens of a pad, so opening it twice would leave it open after the single
    // close.
    if (open_.contains(id)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warn("cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    open_[id] = pad;
    Input::SetPadCount(count());
    const char* name = SDL_GameControllerName(pad);
    Log::Info("game controller connected: {}", name ? name : "unnamed");
}

void GameControllers::Close(int id) {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    // Whatever the pad held when it went must not stay held: the crew would drift on a ghost stick.
    Input::ReleasePad();
    // FeedStick sends both axes together, so an old y would come back with the next pad's first x
    // movement.
    axisX_ = axisY_ = 0;
    Input::SetPadCount(count());
    Log::Info("game controller disconnected ({} left)", count());
}

void GameControllers::StickFromAxes(int x, int y, float out[2]) {
    float fx = std::clamp(static_cast<float>(x) / 32767.f, -1.f, 1.f);
    // SDL's y grows downwards, so it is negated to make up positive. The clamp catches -32768,
    // which lies just beyond -1.
    float fy = std::clamp(-static_cast<float>(y) / 32767.f, -1.f, 1.f);
    float len = std::sqrt(fx * fx + fy * fy);
    // Measured on the length, so the dead zone is round and not a square per axis. It also keeps a
    // centred stick's zero length out of the division below.
    if (len <= kDeadZone) {
        out[0] = out[1] = 0;
        return;
    }
    // Rescaled so the lean starts from nothing at the dead zone's edge and reaches 1 at full tilt.
    float k = std::min(1.f, (len - kDeadZone) / (1.f - kDeadZone)) / len;
    // A corner reading of 32767 on both axes has length 1.41 and comes out as 0.71 and -0.71, so a
    // diagonal is no faster than a straight push.
    out[0] = fx * k;
    out[1] = fy * k;
}

void GameControllers::FeedStick() {
    float s[2];
    StickFromAxes(axisX_, axisY_, s);
    Input::SetPadStick({s[0], s[1]});
}

// True means the event was a controller's, even if nothing came of it; false leaves it to the
// caller.
bool GameControllers::Handle(const SDL_Event& e) {
    switch (e.type) {
        // SDL puts a device index in which for an added pad, but an instance id for a removed one.
        case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b;
            if (open_.contains(e.cbutton.which) && MapButton(e.cbutton.button, b))
                Input::SetPadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (!open_.contains(e.caxis.which)) return true;
            // Each event carries one axis, so the other one is remembered from its own last event.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) axisX_ = e.caxis.value;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) axisY_ = e.caxis.value;
            else return true;
            FeedStick();
            return true;
        default: return false;
    }
}

void GameControllers::Poll() {
    if (!started_) return;
    // SDL_PeepEvents does not gather new input itself, so without the pump it would find only what
    // is already queued.
    SDL_PumpEvents();
    SDL_Event events[32];
    int n = 0;
    // Taken in batches of 32 until none are left. The type range covers controller events only, so
    // window and keyboard events stay in the queue.
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED)) > 0)
        for (int i = 0; i < n; ++i) Handle(events[i]);
    // The raw joystick copies of the same moves: nobody else reads this queue.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

}  // namespace ts
