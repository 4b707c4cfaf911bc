/*
 * Moves an upright capsule by sweeps instead of through the solver. SimpleMove turns a speed into
 * one step's motion including the fall, and Move carries it out in stages: up, across by Slide,
 * then down. Each stage starts where the last one ended and asks Sweep how far it can go; the
 * transform is written once, at the end. The grounded state one Move leaves sets the fall speed of
 * the next SimpleMove.
 */
#include "engine/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticOnlySweepCallback.h"

namespace ts {

namespace {
constexpr float kTiny = 1e-5f;
constexpr int kSlideIterations = 4;
// Standing on the ground still presses into it a little, so the down sweep finds it every step.
constexpr float kGroundedFallSpeed = 1.f;
constexpr float kMaxFallSpeed = 50.f;
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

CharacterController& CharacterController::AddTo(GameObject& object, float radius, float height) {
    auto& body = object.Add<Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    // The centre is raised by half the height so that the object's position is the capsule's
    // bottom, as Sweep assumes.
    object.Add<CapsuleCollider>(radius, height, 1, Vec3{0, height * 0.5f, 0});
    auto& cc = object.Add<CharacterController>();
    cc.radius = radius;
    cc.height = height;
    return cc;
}

float CharacterController::Sweep(Vec3 from, Vec3 motion, Vec3& normal) const {
    // A motion this short counts as free. Without a hit normal stays unwritten, so callers read it
    // only when the fraction is below 1.
    if (motion.SqrLength() < kTiny * kTiny) return 1.f;
    PhysicsWorld& world = PhysicsWorld::Of(scene());
    world.SyncTransforms();
    float r = std::max(radius, 0.01f);
    btCapsuleShape shape(r, std::max(height - 2 * r, 0.f));
    Vec3 centre = from + Vec3{0, std::max(height * 0.5f, r), 0};
    btTransform a(btQuaternion::getIdentity(), ToBt(centre));
    btTransform b(btQuaternion::getIdentity(), ToBt(centre + motion));
    StaticOnlySweepCallback cb(nullptr, a.getOrigin(), b.getOrigin());
    int layer = gameObject().layer();
    // The sweep collides as an object on this layer would: layer 3, for example, gives group 8.
    cb.m_collisionFilterGroup = static_cast<int>(1u << layer);
    cb.m_collisionFilterMask = static_cast<int>(world.CollisionMask(layer));
    world.bullet().convexSweepTest(&shape, a, b, cb, 0.f);
    if (!cb.hasHit()) return 1.f;
    normal = FromBt(cb.m_hitNormalWorld).Normalized();
    return std::clamp(static_cast<float>(cb.m_closestHitFraction), 0.f, 1.f);
}

Vec3 CharacterController::Slide(Vec3 from, Vec3 motion, uint32_t& flags, int iterations) const {
    Vec3 pos = from;
    for (int i = 0; i < iterations && motion.SqrLength() > kTiny * kTiny; ++i) {
        Vec3 n;
        float f = Sweep(pos, motion, n);
        if (f >= 1.f) return pos + motion;
        float len = motion.Length();
        // Stops skinWidth short of the hit, measured along the path: a move of 1 with a hit at 0.5
        // and a skin of 0.02 uses 0.48. Nearer than the skin it stays put instead of backing off.
        float used = std::max(0.f, f - skinWidth / len);
        pos += motion * used;
        flags |= Sides;
        // What is left of the move runs along the wall.
        Vec3 wall = Flat(n).Normalized();
        // The projection below needs a unit vector; a hit that gives no horizontal direction drops
        // the rest of the move.
        if (wall.SqrLength() < 0.5f) break;
        Vec3 rest = motion * (1.f - used);
        // Removes the part heading into the wall: (1, 0, 1) against the normal (-1, 0, 0) becomes
        // (0, 0, 1).
        motion = rest - wall * Dot(rest, wall);
    }
    return pos;
}

uint32_t CharacterController::Move(Vec3 motion) {
    // A NaN or infinite motion is refused before it can reach the transform; velocity and grounded
    // state keep their last values.
    if (!std::isfinite(motion.SqrLength())) return None;
    uint32_t flags = None;
    Vec3 start = transform().position();
    Vec3 pos = start;
    Vec3 n;

    // Up by a step's height first, so a low ledge passes under the capsule on the way across.
    Vec3 flat = Flat(motion);
    float climb = 0;
    if (flat.SqrLength() > kTiny * kTiny && stepOffset > 0) {
        float f = Sweep(pos, {0, stepOffset, 0}, n);
        // The climb records the height really gained, since the way down has to give back exactly
        // that much.
        climb = std::max(0.f, stepOffset * f - (f < 1.f ? skinWidth : 0.f));
        if (f < 1.f) flags |= Above;
        pos.y += climb;
    }
    if (motion.y > 0) {
        float f = Sweep(pos, {0, motion.y, 0}, n);
        pos.y += std::max(0.f, motion.y * f - (f < 1.f ? skinWidth : 0.f));
        if (f < 1.f) flags |= Above;
    }

    pos = Slide(pos, flat, flags, kSlideIterations);

    // Down again by the climb and whatever the motion falls.
    float drop = climb - std::min(motion.y, 0.f);
    grounded_ = false;
    if (drop > 0) {
        float f = Sweep(pos, {0, -drop, 0}, n);
        if (f < 1.f) {
            pos.y -= std::max(0.f, drop * f - skinWidth);
            // A limit of 50 degrees asks for a normal y of at least about 0.643. Steeper ground
            // still stops the drop but does not count as standing, so the fall speed keeps
            // growing.
            if (n.y >= std::cos(slopeLimit * kDeg2Rad)) {
                flags |= Below;
                grounded_ = true;
            } else {
                flags |= Sides;
            }
        } else {
            pos.y -= drop;
        }
    }
    transform().SetPosition(pos);
    float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : Time::kDefaultFixedDelta;
    // Measured from the distance covered, not the motion asked for, so a blocked move reports
    // less.
    velocity_ = (pos - start) / dt;
    return flags;
}

uint32_t CharacterController::SimpleMove(Vec3 speed) {
    float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : Time::kDefaultFixedDelta;
    float g = -PhysicsWorld::Of(scene()).gravity().y;
    fallSpeed_ = grounded_ ? kGroundedFallSpeed : std::min(fallSpeed_ + g * dt, kMaxFallSpeed);
    if (!std::isfinite(speed.SqrLength())) speed = {};
    uint32_t flags = Move({speed.x * dt, -fallSpeed_ * dt, speed.z * dt});
    // Standing still on the ground is standing, not sinking by the ground press.
    if (grounded_) velocity_.y = 0;
    return flags;
}

}  // namespace ts
