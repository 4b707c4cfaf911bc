#pragma once
// A walking capsule that collides and slides: it never passes through static geometry, climbs steps up
// to stepOffset and falls under gravity. It moves its object's transform directly; for trigger volumes
// the object also carries a kinematic body with a capsule collider of the same size (see AddTo).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts {

class CharacterController : public Behaviour {
public:
    // What the last Move touched.
    enum Flags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

    float radius = 0.35f;
    float height = 1.8f;       // end to end; the object's position is the capsule's bottom
    float stepOffset = 0.35f;  // the highest ledge walked up without a jump
    float skinWidth = 0.02f;   // kept clear of walls so the next sweep does not start inside them
    float slopeLimit = 50.f;   // degrees; steeper ground counts as wall

    // Adds the controller and the kinematic capsule that reports trigger volumes.
    static CharacterController& AddTo(GameObject& object, float radius, float height);

    // Moves by motion (world units), sliding along what it hits. Returns the Flags touched.
    uint32_t Move(Vec3 motion);
    // Walks at speed (units per second, y ignored) for one physics step, with gravity.
    uint32_t SimpleMove(Vec3 speed);
    // Velocity of the last move, units per second.
    Vec3 velocity() const { return velocity_; }
    bool isGrounded() const { return grounded_; }

private:
    Vec3 Slide(Vec3 from, Vec3 motion, uint32_t& flags, int iterations) const;
    // Sweeps the capsule from 'from' along motion; fraction 1 when nothing is in the way.
    float Sweep(Vec3 from, Vec3 motion, Vec3& normal) const;

    Vec3 velocity_{};
    float fallSpeed_ = 0;
    bool grounded_ = false;
};

}  // namespace ts
