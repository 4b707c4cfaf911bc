#pragma once
// The game controllers plugged in, through SDL's game controller layer (which knows the button layout of
// common pads): it opens each pad as it is plugged in, closes it as it is pulled out, and feeds its
// buttons and left stick to ts::Input. Any number of pads may be connected; they all steer the same player.
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace ts {

class GameControllers {
public:
    // How far the stick must lean (0..1) before it counts; a worn stick rests a little off centre.
    static constexpr float kDeadZone = 0.24f;

    GameControllers() = default;
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Starts SDL's controller support. Without it the game plays on with mouse, touch and keys (logged once).
    bool Start();
    // Takes the controller events (plugged in, pulled out, buttons, axes); false for any other event.
    bool Handle(const SDL_Event& e);
    // Pumps SDL and handles the controller events waiting, for a loop that has no window to do it.
    void Poll();
    int count() const { return static_cast<int>(open_.size()); }

    // A raw axis (-32768..32767) pair as a stick: y turned up, the dead zone taken out, length at most 1.
    static void StickFromAxes(int x, int y, float out[2]);

private:
    void Open(int deviceIndex);
    void Close(int instanceId);
    void FeedStick();

    bool started_ = false;
    std::map<int, _SDL_GameController*> open_;  // by SDL joystick instance id
    int axisX_ = 0, axisY_ = 0;
};

}  // namespace ts
