#pragma once
// Walking the avatar without a player, the way a player does: a finger goes down on the screen and
// works the floating joystick towards the next corner of the path to a goal. Autoplay and the tests use
// it to prove that every plate and doorway can be reached.
#include <functional>

#include "engine/core/Math.h"
#include "game/core/eUpgradePlate.h"

namespace ts {

class Scene;
struct GameScene;

class TownWalk {
public:
    static constexpr float kTimeout = 40.f;  // game seconds for one goal

    TownWalk(Scene& scene, GameScene& game) : scene_(scene), game_(game) {}

    // Walks towards goal until done() holds; false when the time runs out first. Adds the game seconds
    // walked to seconds().
    bool WalkTo(Vec3 goal, const std::function<bool()>& done, float timeout = kTimeout);
    // Into a building (out of the one the avatar is in first, if need be).
    bool EnterBuilding(eEntrance door);
    // Back out into the town.
    bool LeaveBuilding();
    // Onto a plate (through its building's door when need be); done once the plate has done its work.
    bool StepOnPlate(eUpgradePlate plate);
    // Off the plate the avatar stands on, back to where it came in.
    bool StepOff();
    // Presses the close button of every open dialog, as a finger would.
    void CloseDialogs();
    // Presses and releases the pointer at a screen point.
    void Tap(Vec2 screen);

    // Which interior is shown, or Exit for the town.
    eEntrance Where() const;
    double seconds() const { return seconds_; }
    void ResetSeconds() { seconds_ = 0; }

private:
    void Frame();
    Vec3 AvatarPosition() const;

    Scene& scene_;
    GameScene& game_;
    double seconds_ = 0;
};

}  // namespace ts
