#pragma once
// Launch tap: arms 0.2 s after the crew is placed, fires once. Where the player taps decides the throw.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts {

class GameManager;

class SwipeController : public Behaviour {
public:
    static constexpr float kDisarmed = 100000000.f;

    float Timer = kDisarmed;
    float StartTime = 0;
    Vec3 StartTouchPos{};
    bool Touching = false;

    void Restart() { Timer = 0.2f; }
    void Stop() { Timer = kDisarmed; }
    // Launch velocity for a tap at screen position p on a screen screenWidth pixels wide.
    static Vec3 VelocityForTap(Vec3 p, int screenWidth);
    // Where a pad's stick aims the throw: the point on the screen a tap would give the same throw from.
    // Centred, it is the screen's centre; full tilt reaches the screen's edge.
    static Vec3 AimForStick(Vec2 stick, int screenWidth, int screenHeight);

protected:
    void Update() override;

private:
    // A tap throws unless it is on a HUD button; a pad's throw has no such place.
    void StartThrow(Vec3 p, bool fromPad = false);
    // The pad's A throws where the stick aims; the aim shows on the screen while the stick leans.
    void ReadPad();
    bool aimShown_ = false;
};

}  // namespace ts
