/*
 * Keeps a collider's shape and its place in the physics world in step with its object. Changes are
 * mostly queued with the world, and Resolve then settles where the collider belongs: a solid one
 * under a live Rigidbody joins that body, while triggers and solids without a body get a collision
 * object of their own. The old place is left before a new one is taken. An own object then follows
 * its body through FollowBody, or its own transform through SyncStatic.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsOwner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace ts {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnAttach() {
    world_ = &PhysicsWorld::Of(scene());
    id_ = world_->NextId();
}

void Collider::OnEnable() {
    live_ = true;
    world_->QueueResolve(*this);
}

void Collider::OnDisable() {
    // Cleared first, so that a BodyLeft arriving during the teardown cannot queue the collider
    // again.
    live_ = false;
    world_->CancelResolve(*this);
    RemoveOwnObject();
    DetachFromBody();
}

void Collider::OnDestroy() {
    OnDisable();
    // The collision object holds a plain pointer to the shape, so it goes first.
    own_.reset();
    shape_.reset();
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    // Leave the body or the world with the old role before taking the new one.
    RemoveOwnObject();
    DetachFromBody();
    isTrigger_ = trigger;
    if (live_) world_->QueueResolve(*this);
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
    if (own_) ApplyMaterial(*own_);
    // A solid collider on a body has no object of its own to write the material to, so the body is
    // rebuilt.
    if (rigidbody_ && !isTrigger_ && live_) world_->QueueRebuild(*rigidbody_);
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    // A setter called from a constructor gets here before OnAttach has set world_, so queueing
    // waits for live_, which OnEnable sets.
    if (live_) world_->QueueResolve(*this);
}

btCollisionShape* Collider::Shape() {
    Vec3 scale = transform().lossyScale();
    // Built on demand and again when the scale differs. A rebuild frees the old shape, so a
    // pointer from an earlier call must not be kept past it.
    if (!shape_ || shapeDirty_ || !(scale == builtScale_)) {
        shape_ = BuildShape(scale);
        builtScale_ = scale;
        shapeDirty_ = false;
    }
    return shape_.get();
}

Vec3 Collider::WorldCenter() const { return transform().TransformPoint(center_); }
Quat Collider::WorldRotation() const { return transform().rotation(); }
float Collider::InscribedRadius() { return InscribedRadius(transform().lossyScale()); }
float Collider::Volume() { return Volume(transform().lossyScale()); }

// Searches from the object itself up to the root, so the nearest body wins; destroyed bodies and
// those outside the world are passed over.
Rigidbody* Collider::FindBody() const {
    for (Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* b = dynamic_cast<Rigidbody*>(c.get()); b && !b->destroyed() && b->inWorld()) return b;
    return nullptr;
}

void Collider::Resolve() {
    if (!live_) return;
    Rigidbody* target = FindBody();
    // Triggers do not take this short way: their own object has to leave and enter again to pick
    // up a new shape.
    if (!isTrigger_ && target && target == rigidbody_) {
        world_->QueueRebuild(*target);  // same body, new size or material
        return;
    }
    RemoveOwnObject();
    DetachFromBody();
    // Must be set before AddOwnObject, which reads it to choose between a kinematic and a static
    // object.
    rigidbody_ = target;
    if (isTrigger_) {
        if (target) target->AddFollower(*this);
        AddOwnObject();
    } else if (target) {
        target->AttachCollider(*this);
    } else {
        AddOwnObject();
    }
}

void Collider::BodyLeft() {
    // Clears the link without calling the body, unlike DetachFromBody, and then looks for a new
    // home. Until that happens FollowBody leaves a trigger's object where it is.
    rigidbody_ = nullptr;
    if (live_) world_->QueueResolve(*this);
}

void Collider::DetachFromBody() {
    Rigidbody* b = rigidbody_;
    if (!b) return;
    rigidbody_ = nullptr;
    // The flag must still hold the role the collider joined with, so SetTrigger detaches before
    // changing it.
    if (isTrigger_) b->RemoveFollower(*this);
    else b->DetachCollider(*this);
}

void Collider::ApplyMaterial(btCollisionObject& object) const {
    object.setFriction(material_.friction);
    object.setRestitution(material_.bounciness);
}

void Collider::AddOwnObject() {
    if (ownInWorld_) return;
    btCollisionShape* shape = Shape();
    if (!shape) return;
    if (!own_) own_ = std::make_unique<btCollisionObject>();
    own_->setCollisionShape(shape);
    int flags = 0;
    if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= rigidbody_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    own_->setCollisionFlags(flags);
    Vec3 c = WorldCenter();
    Quat r = WorldRotation();
    own_->setWorldTransform(ToBt(c, r));
    if (rigidbody_) {
        Quat inv = rigidbody_->transform().rotation().Inverse();
        // The pose is stored in the body's axes for FollowBody to apply. With the body at (10, 0,
        // 0) turned half round y and the collider at (12, 1, 0), the offset is (-2, 1, 0).
        offsetPos_ = inv * (c - rigidbody_->transform().position());
        offsetRot_ = (inv * r).Normalized();
        own_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Static geometry never wakes anything by itself; sleeping bodies on it stay asleep.
        own_->forceActivationState(ISLAND_SLEEPING);
    }
    ApplyMaterial(*own_);
    PhysicsOwner::SetCollider(*own_, *this);
    ownLayer_ = gameObject().layer();
    world_->AddObject(*own_, ownLayer_);
    ownInWorld_ = true;
    syncedPos_ = transform().position();
    syncedRot_ = transform().rotation();
    syncedChanges_ = transform().changes();
    world_->OwnObjectEntered(*this);
    // Only an object without a body watches its place; one on a body is moved by FollowBody.
    if (!rigidbody_) {
        gameObject().WatchPlace(true);
        watching_ = true;
    }
}

void Collider::RemoveOwnObject() {
    if (!ownInWorld_) return;
    world_->RemoveObject(*own_);
    // The object itself is kept for the next AddOwnObject. The watch is released only if it was
    // taken, so the two calls stay paired.
    ownInWorld_ = false;
    world_->OwnObjectLeft(*this);
    world_->CancelStaticSync(*this);
    if (watching_) gameObject().WatchPlace(false);
    watching_ = false;
}

void Collider::OnPlaceChanged() {
    if (watching_) world_->QueueStaticSync(*this);
}

void Collider::ReAddOwnObject() {
    if (!ownInWorld_) return;
    // Same object, new layer or filters; the world's list of objects stays as it is.
    world_->RemoveObject(*own_);
    ownLayer_ = gameObject().layer();
    world_->AddObject(*own_, ownLayer_);
}

bool Collider::SyncStatic() {
    if (!ownInWorld_ || rigidbody_) return false;
    if (gameObject().layer() != ownLayer_) {
        ReAddOwnObject();
        world_->QueueStaticSync(*this);  // its pose is looked at next step
        return true;
    }
    if (transform().changes() == syncedChanges_) return false;
    Vec3 p = transform().position();
    Quat r = transform().rotation();
    // Stored before the poses are compared, so a change that leaves the pose equal is examined
    // once and not on each later call.
    syncedChanges_ = transform().changes();
    if (p == syncedPos_ && r == syncedRot_) return false;
    syncedPos_ = p;
    syncedRot_ = r;
    own_->setWorldTransform(ToBt(WorldCenter(), r));
    // Moves the broadphase bounds along with the pose, so that overlap tests and sweeps find the
    // object in its new place.
    world_->bullet().updateSingleAabb(own_.get());
    return true;
}

void Collider::FollowBody() {
    if (!ownInWorld_ || !rigidbody_) return;
    Quat br = rigidbody_->transform().rotation();
    Vec3 bp = rigidbody_->transform().position();
    // Computed afresh from the body's pose and the stored offsets, so rounding errors do not build
    // up from step to step.
    own_->setWorldTransform(ToBt(bp + br * offsetPos_, (br * offsetRot_).Normalized()));
}

}  // namespace ts
