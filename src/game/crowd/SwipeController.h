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

protected:
    void Update() override;

private:
    void StartThrow(Vec3 p);
};

}  // namespace ts
