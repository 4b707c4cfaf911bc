/*
 * Keeps one Bullet constraint matched to a joint's settings and bodies. A change of settings or
 * the loss of a body drops the constraint and, while the joint is live, queues it with the world;
 * TryCreate then builds a new one from the stored fields through the subclass's Build. own_,
 * other_ and keptApart_ describe the constraint that exists, not the settings, so RemoveConstraint
 * can undo what TryCreate did. OnAttach has to run before enabling, which uses world_ unchecked.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace ts {

namespace {

Vec3 AnyPerpendicular(Vec3 v) {
    // Crossing with a nearly parallel axis would give almost zero. For a unit v, |x| below 0.9
    // leaves a product at least 0.43 long; otherwise |y| is below 0.44 and the Y axis serves.
    Vec3 p = std::fabs(v.x) < 0.9f ? Cross(v, Vec3{1, 0, 0}) : Cross(v, Vec3{0, 1, 0});
    return p.Normalized();
}

}  // namespace

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::OnAttach() { world_ = &PhysicsWorld::Of(scene()); }

void Joint::OnEnable() {
    live_ = true;
    world_->QueueJoint(*this);
}

void Joint::OnDisable() {
    live_ = false;
    world_->CancelJoint(*this);
    RemoveConstraint();
}

void Joint::OnDestroy() { OnDisable(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    connected_.Reset(body);
    // Kept apart from the weak reference, so a partner that has gone is not mistaken for a joint
    // to the world.
    wantsConnected_ = body != nullptr;
    SettingsChanged();
}

void Joint::SetAnchor(Vec3 local) {
    anchor_ = local;
    SettingsChanged();
}

void Joint::SetAxis(Vec3 local) { SetDirection(axis_, local, "axis"); }
void Joint::SetSwingAxis(Vec3 local) { SetDirection(swingAxis_, local, "swing axis"); }

void Joint::SetDirection(Vec3& field, Vec3 local, const char* what) {
    // A rejected direction leaves the old one, and the constraint, in place.
    if (!std::isfinite(local.SqrLength()) || local.SqrLength() < 1e-12f) {
        Log::Warn("Joint '{}': unusable {} ignored", name(), what);
        return;
    }
    field = local.Normalized();
    SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    SettingsChanged();
}

void Joint::SettingsChanged() {
    RemoveConstraint();
    if (live_) world_->QueueJoint(*this);
}

void Joint::BodyLeft() { SettingsChanged(); }

void Joint::BodyDestroyed(Rigidbody& body) {
    RemoveConstraint();
    if (own_ == &body) own_ = nullptr;
    if (connected_.Get() == &body) connected_.Reset();
    if (live_) world_->QueueJoint(*this);
}

Quat Joint::FrameRotation() const {
    // Main axis, swing axis made perpendicular to it, and their cross product.
    Vec3 main = axis_;
    // Takes out the part along main: axis (1,0,0) with swing (1,1,0) leaves (0,1,0). A parallel
    // swing leaves nothing, hence the fallback.
    Vec3 swing = swingAxis_ - main * Dot(swingAxis_, main);
    swing = swing.SqrLength() > 1e-8f ? swing.Normalized() : AnyPerpendicular(main);
    Vec3 x, y, z;
    if (AxisIsZ()) {
        z = main;
        x = swing;
        y = Cross(z, x);
    } else {
        x = main;
        z = swing;
        y = Cross(z, x);
    }
    // Bullet takes the matrix row by row, so the frame's axes stand in its columns.
    btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    m.getRotation(q);
    return FromBt(q);
}

// True means there is nothing to wait for, not that a constraint exists.
bool Joint::TryCreate() {
    if (!live_ || constraint_) return true;
    Rigidbody* a = gameObject().Get<Rigidbody>();
    if (!a) {
        Log::Warn("Joint '{}': no Rigidbody on its object", name());
        return true;  // nothing to wait for until something changes
    }
    Rigidbody* b = connected_.Get();
    if (wantsConnected_ && !b) return true;  // its partner is gone: never pin to the world instead
    if (b == a) {
        Log::Warn("Joint '{}': connected to its own body, ignored", name());
        return true;
    }
    if (!a->inWorld() || (b && !b->inWorld())) return false;

    Vec3 anchorWorld = transform().TransformPoint(anchor_);
    btTransform anchorFrame = ToBt(anchorWorld, (transform().rotation() * FrameRotation()).Normalized());
    // One world frame is expressed in each body's centre-of-mass frame, so the joint holds the
    // pose the bodies have now.
    btTransform frameA = a->ComFrameFromTransform().inverse() * anchorFrame;
    btRigidBody& rbB = b ? *b->bullet() : btTypedConstraint::getFixedBody();
    btTransform frameB = b ? b->ComFrameFromTransform().inverse() * anchorFrame : anchorFrame;
    constraint_ = Build(*a->bullet(), rbB, frameA, frameB);
    if (!constraint_) return true;
    own_ = a;
    other_ = b;
    a->AddJoint(*this);
    if (b) b->AddJoint(*this);
    // Joined bodies that must not touch are never paired in the first place; Bullet's own list of them
    // would be searched for every pair of either body on every step.
    world_->bullet().addConstraint(constraint_.get(), false);
    keptApart_ = b && !enableCollision_;
    if (keptApart_) world_->KeepApart(*a, *b);
    return true;
}

void Joint::RemoveConstraint() {
    if (!constraint_) return;
    // Bullet's world keeps a bare pointer, so it must let go before the constraint is freed.
    world_->bullet().removeConstraint(constraint_.get());
    constraint_.reset();
    if (keptApart_ && own_ && other_) world_->AllowContact(*own_, *other_);
    keptApart_ = false;
    if (own_) own_->RemoveJoint(*this);
    if (other_) other_->RemoveJoint(*this);
    own_ = other_ = nullptr;
}

}  // namespace ts
