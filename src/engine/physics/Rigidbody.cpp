/*
 * Binds a component to one Bullet rigid body: it builds the body's shape from the attached
 * colliders, carries poses between Transform and Bullet, and turns forces and settings into Bullet
 * calls. Bullet places a body by its centre of mass, so poses are shifted by com_ on the way in
 * and back on the way out. Around a step, SyncPose pushes poses changed by code and PostStep
 * writes the simulated pose back; the synced fields let the first recognise what the second wrote.
 * Changes to shape, role or layer take the body out of the world and add it again.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FetchAhead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsOwner.h"
#include "engine/physics/PhysicsWorld.h"

namespace ts {

namespace {

// Our drag slows by 1/(1 + drag·dt) per step, like common engines; Bullet wants the fraction of
// speed lost per second, which must stay below 1.
float DragToDamping(float drag) {
    // A step length of zero or less would break the division below, so the default step stands in.
    float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : Time::kDefaultFixedDelta;
    // Bullet multiplies speed by (1 - damping)^dt each step, so this inverts that. With drag 1 and
    // dt 0.02, speed should shrink by 1/1.02 per step; over 50 steps 1.02^-50 is about 0.37,
    // giving a damping of about 0.63. Drag 0 gives exactly 0.
    float keptPerSecond = std::pow(1.f + drag * dt, -1.f / dt);
    return Clamp(1.f - keptPerSecond, 0.f, 1.f);
}

// Compares squared length, so the limit is a length of one millionth.
bool NearlyZero(Vec3 v) { return v.SqrLength() < 1e-12f; }

}  // namespace

Rigidbody::Rigidbody() : Rigidbody(1.f) {}

Rigidbody::Rigidbody(float mass) {
    // body_ is still null here, so this only validates and stores the mass that the construction
    // info reads below.
    SetMass(mass);
    emptyShape_ = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, emptyShape_.get(), btVector3(0, 0, 0));
    body_ = std::make_unique<btRigidBody>(info);
    PhysicsOwner::SetBody(*body_, *this);
}

Rigidbody::~Rigidbody() = default;

// The world must be known before the body can enter it. The setters may have run earlier, so
// damping and sleep thresholds are applied again here.
void Rigidbody::OnAttach() {
    world_ = &PhysicsWorld::Of(scene());
    id_ = world_->NextId();
    ApplyDamping();
    body_->setSleepingThresholds(sleepLinear_, sleepAngular_);
}

void Rigidbody::OnEnable() { AddToWorld(); }
void Rigidbody::OnDisable() { RemoveFromWorld(); }

void Rigidbody::OnDestroy() {
    RemoveFromWorld();
    // The world queues bodies by raw pointer, so a pending rebuild must not outlive this object.
    world_->CancelRebuild(*this);
    // Iterates over a copy, because a joint may take itself off joints_ while it is being told.
    std::vector<Joint*> joints = joints_;
    for (Joint* j : joints) j->BodyDestroyed(*this);
    joints_.clear();
}

void Rigidbody::AddToWorld() {
    if (inWorld_) return;
    // Set before RebuildShape, which adds the body to the world only when inWorld_ is true. layer_
    // must be current by then too, since it picks the collision filter.
    inWorld_ = true;
    layer_ = gameObject().layer();
    RebuildShape();
    world_->BodyEntered(*this);
    // Colliders below may have been static or riding an outer body until now.
    std::vector<Collider*> below;
    gameObject().GetAllInChildren<Collider>(below);
    for (Collider* c : below) world_->QueueResolve(*c);
}

// Joints are told first, while the body is still in the world. The body then goes back to the
// empty shape before the compound it pointed to is freed. Both collider lists are emptied before
// the colliders hear of it, so a callback finds no stale entries, and with inWorld_ false a
// rebuild cannot put the body back.
void Rigidbody::RemoveFromWorld() {
    if (!inWorld_) return;
    NotifyJointsLeft();
    world_->RemoveObject(*body_);
    inWorld_ = false;
    body_->setCollisionShape(emptyShape_.get());
    compound_.reset();
    std::vector<Collider*> left = colliders_;
    left.insert(left.end(), followers_.begin(), followers_.end());
    colliders_.clear();
    followers_.clear();
    for (Collider* c : left) c->BodyLeft();
    world_->BodyLeft(*this);
}

// Bullet applies the layer filter when it finds a pair, so only leaving and entering again makes
// it judge existing pairs afresh.
void Rigidbody::ReAdd() {
    if (!inWorld_) return;
    world_->RemoveObject(*body_);
    layer_ = gameObject().layer();
    world_->AddObject(*body_, layer_);
}

void Rigidbody::NotifyJointsLeft() {
    std::vector<Joint*> joints = joints_;
    for (Joint* j : joints) j->BodyLeft();
}

// Average of the collider centres weighted by volume, in the body's unscaled local frame. Volumes
// 1 at x = 0 and 3 at x = 2 give (0 + 6) / 4 = 1.5. Without colliders the result is the origin.
Vec3 Rigidbody::ComputeCenterOfMass() {
    if (colliders_.empty()) return {};
    Quat inv = transform().rotation().Inverse();
    Vec3 origin = transform().position();
    Vec3 sum{};
    float total = 0;
    for (Collider* c : colliders_) {
        float w = c->Volume();
        sum += (inv * (c->WorldCenter() - origin)) * w;
        total += w;
    }
    if (total > 0) return sum / total;
    // No collider has volume, so each centre counts the same.
    Vec3 avg{};
    for (Collider* c : colliders_) avg += inv * (c->WorldCenter() - origin);
    return avg / static_cast<float>(colliders_.size());
}

// Rebuilds shape, centre of mass, mass properties and pose together, outside the world if the body
// was in it. It runs at once, so callers can rely on the old collider shapes being released on
// return.
void Rigidbody::RebuildShape() {
    // On first entry inWorld_ is already true but there is no broadphase handle yet, so there is
    // nothing to remove.
    bool wasIn = inWorld_ && body_->getBroadphaseHandle();
    if (wasIn) world_->RemoveObject(*body_);
    body_->setCollisionShape(emptyShape_.get());
    Vec3 oldCom = com_;
    if (!customCom_) com_ = ComputeCenterOfMass();

    Quat inv = transform().rotation().Inverse();
    Vec3 origin = transform().position();
    btCollisionShape* shape = emptyShape_.get();
    std::unique_ptr<btCompoundShape> compound;
    if (colliders_.size() == 1) {
        Collider& c = *colliders_[0];
        Vec3 offset = inv * (c.WorldCenter() - origin) - com_;
        Quat rot = (inv * c.WorldRotation()).Normalized();
        // A lone collider that sits on the centre of mass and is not turned can be used directly,
        // sparing the compound. The absolute value is needed because q and -q are the same
        // rotation; the limit allows about 0.16 degrees.
        if (NearlyZero(offset) && std::fabs(rot.w) > 1.f - 1e-6f && c.Shape()) shape = c.Shape();
    }
    if (shape == emptyShape_.get() && !colliders_.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders_.size()));
        for (Collider* c : colliders_) {
            Vec3 offset = inv * (c->WorldCenter() - origin) - com_;
            Quat rot = (inv * c->WorldRotation()).Normalized();
            btCollisionShape* s = c->Shape();
            // A collider without a shape still gets an empty child, so that child i stays
            // colliders_[i], which ColliderForChild depends on.
            compound->addChildShape(ToBt(offset, rot), s ? s : emptyShape_.get());
        }
        shape = compound.get();
    }
    // Frees the previous compound, which the body stopped using when it was given the empty shape
    // above. The new one stays at the same address, so shape remains valid.
    compound_ = std::move(compound);
    body_->setCollisionShape(shape);
    if (!colliders_.empty()) {
        // A Bullet body has a single friction and restitution, so the first collider decides for
        // all of them.
        const PhysicsMaterial& m = colliders_[0]->material();
        body_->setFriction(m.friction);
        body_->setRestitution(m.bounciness);
    }
    // Bullet counts its empty shape among the concave types, hence the explicit exclusion.
    if (shape != emptyShape_.get() && shape->isConcave() && !isKinematic_)
        Log::Warn("Rigidbody '{}': a mesh collider on a dynamic body only collides with convex shapes", name());

    ApplyRoleAtTransform();
    if (wasIn || inWorld_) world_->AddObject(*body_, layer_);
    if (!(oldCom == com_)) {
        // Joint frames are relative to the centre of mass: rebuild them.
        std::vector<Joint*> joints = joints_;
        for (Joint* j : joints) j->BodyLeft();
    }
}

// Tells the joints even when RebuildShape saw no shift. After SetCenterOfMass, com_ already holds
// the new value, so the comparison in there finds nothing changed although the joint frames are
// out of date.
void Rigidbody::RebuildInPlace() {
    if (!inWorld_) return;
    RebuildShape();
    NotifyJointsLeft();
}

// Needs the final shape and com_ in place: inertia comes from the shape and the frame from com_.
// Gravity follows mass because Bullet stores it as a force, scaled by mass. Both transforms get
// the same frame, so the jump is not read as motion.
void Rigidbody::ApplyRoleAtTransform() {
    ApplyMassProps();
    ApplyGravityFlag();
    ApplyCcd();
    btTransform frame = ComFrameFromTransform();
    body_->setWorldTransform(frame);
    body_->setInterpolationWorldTransform(frame);
    syncedPos_ = transform().position();
    syncedRot_ = transform().rotation();
    syncedChanges_ = transform().changes();
}

void Rigidbody::ApplyMassProps() {
    btVector3 inertia(0, 0, 0);
    // Read before setMassProps, which marks a body of zero mass as static. Writing the saved flags
    // back leaves it kinematic without that mark.
    int flags = body_->getCollisionFlags();
    if (isKinematic_) {
        body_->setMassProps(0, inertia);
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // The plain setter refuses to leave DISABLE_DEACTIVATION, so changes into and out of this
        // state are forced.
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btCollisionShape* shape = body_->getCollisionShape();
        // A solid ball has inertia 2/5·m·r², which for r = 0.5 is 0.1·m; mass 2 gives 0.2 on each
        // axis. With zero inertia Bullet would not let the body turn at all.
        if (shape == emptyShape_.get()) inertia = btVector3(1, 1, 1) * (0.1f * mass_);  // a ball of radius 0.5
        else shape->calculateLocalInertia(mass_, inertia);
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(mass_, inertia);
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    }
    body_->updateInertiaTensor();
}

void Rigidbody::ApplyGravityFlag() {
    if (useGravity_ && !isKinematic_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBt(world_ ? world_->gravity() : Vec3{0, -9.81f, 0}));
    } else {
        // Without this flag Bullet would hand the body the world's gravity again when it is added.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::ApplyDamping() { body_->setDamping(DragToDamping(drag_), DragToDamping(angularDrag_)); }

// Takes the smallest positive inscribed radius. Radii 0.5, 0.2 and 0 give a threshold of 0.2 and a
// swept sphere of 0.16. A result of 0 switches Bullet's sweep off, which covers discrete and
// kinematic bodies.
void Rigidbody::ApplyCcd() {
    float r = 0;
    if (detection_ == CollisionDetectionMode::Continuous && !isKinematic_)
        for (Collider* c : colliders_) {
            float ci = c->InscribedRadius();
            if (ci > 0 && (r == 0 || ci < r)) r = ci;
        }
    ccdRadius_ = r;
    // Sweep when a step moves the body further than it is thick; the swept sphere stays inside it.
    body_->setCcdMotionThreshold(r);
    body_->setCcdSweptSphereRadius(r * 0.8f);
}

// Transform pose to Bullet frame. With no rotation, position (0, 1, 0) and com_ (0, -0.5, 0), the
// frame's origin is (0, 0.5, 0).
btTransform Rigidbody::ComFrameFromTransform() const {
    Quat r = transform().rotation();
    return ToBt(transform().position() + r * com_, r);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is caught as well.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Warn("Rigidbody: mass {} is not positive, using 1", mass);
        mass = 1.f;
    }
    mass_ = mass;
    if (body_ && !isKinematic_) {
        ApplyMassProps();
        ApplyGravityFlag();
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    bool wasIn = inWorld_;
    if (wasIn) world_->RemoveObject(*body_);
    if (kinematic) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        // A target set during an earlier kinematic spell may still be pending, and would otherwise
        // pull the body there on the next sync.
        hasMovePos_ = hasMoveRot_ = false;
    }
    ApplyRoleAtTransform();
    // Back in with the new role, so the broadphase finds the pairs a dynamic body needs.
    if (wasIn) world_->AddObject(*body_, layer_);
    if (!kinematic) body_->activate(true);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyGravityFlag();
    if (use) body_->activate();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(0.f, drag);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.f, drag);
    ApplyDamping();
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
    detection_ = mode;
    ApplyCcd();
}

Vec3 Rigidbody::velocity() const { return FromBt(body_->getLinearVelocity()); }
Vec3 Rigidbody::angularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void Rigidbody::SetVelocity(Vec3 v) {
    body_->setLinearVelocity(ToBt(v));
    // Bullet does not integrate a sleeping body, so a real velocity has to wake it. Setting zero
    // leaves a sleeper asleep.
    if (!NearlyZero(v)) body_->activate();
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    body_->setAngularVelocity(ToBt(w));
    if (!NearlyZero(w)) body_->activate();
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    // Bullet expects the offset from the centre of mass in world axes, and adds the spin's share
    // to the linear velocity.
    return FromBt(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

// Force and Acceleration build up until the step; Impulse and VelocityChange alter the velocity at
// once. For mass 2, the vector (4, 0, 0) and dt 0.02, the speed gained before damping is 0.04,
// 0.08, 2 and 4 for Force, Acceleration, Impulse and VelocityChange. A vector with a NaN or
// infinite part is dropped, as it would spoil the body's state for good.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic_ || !std::isfinite(force.SqrLength())) return;
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * mass_)); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force)); break;
    }
    body_->activate();
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic_ || !std::isfinite(torque.SqrLength())) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        // Inverting the inverse tensor yields the world inertia, and inertia times angular
        // acceleration is the torque needed.
        case ForceMode::Acceleration: body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t); break;
    }
    body_->activate();
}

// Velocities are cleared so the body does not resume its old motion when woken. Kinematic bodies
// never deactivate, so they are left out.
void Rigidbody::Sleep() {
    if (isKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

// Also restarts Bullet's sleep timer, so the body gets the full delay again.
void Rigidbody::WakeUp() { body_->activate(true); }
bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::SetSleepThresholds(float linear, float angular) {
    sleepLinear_ = std::max(0.f, linear);
    sleepAngular_ = std::max(0.f, angular);
    body_->setSleepingThresholds(sleepLinear_, sleepAngular_);
}

void Rigidbody::SetIgnoreGroup(int group) {
    if (group < 0) {
        Log::Warn("Rigidbody '{}': ignore group {} is negative, using none", name(), group);
        group = 0;
    }
    if (group == ignoreGroup_) return;
    ignoreGroup_ = group;
    PhysicsOwner::SetIgnoreGroup(*body_, group);
    // The flag compares group numbers on both sides, so this body and each body it is kept apart
    // from must recompute it.
    RefreshKeptApart();
    for (Rigidbody* b : keptApart_) b->RefreshKeptApart();
    // Pairs already found were filtered under the old group.
    ReAdd();
}

// A kinematic body only stores the target: SyncPose hands it to Bullet and PostStep writes it to
// the transform, so the body moves there during the step with a velocity. A later call before the
// step replaces it. Other bodies teleport at once.
void Rigidbody::MovePosition(Vec3 position) {
    if (!isKinematic_) return SetPosition(position);
    movePos_ = position;
    hasMovePos_ = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (!isKinematic_) return SetRotation(rotation);
    moveRot_ = rotation.Normalized();
    hasMoveRot_ = true;
}

void Rigidbody::SetPosition(Vec3 position) {
    transform().SetPosition(position);
    // Passes what the transform reads back, not the argument, so rounding through a parent does
    // not look like a move in SyncPose. Outside the world the transform alone is enough, since
    // entering reads it.
    if (inWorld_) Teleport(transform().position(), transform().rotation());
}

void Rigidbody::SetRotation(Quat rotation) {
    transform().SetRotation(rotation.Normalized());
    if (inWorld_) Teleport(transform().position(), transform().rotation());
}

// Undoes the centre of mass shift. In the world this reads Bullet's pose, which can differ from
// the transform until the next sync.
Vec3 Rigidbody::position() const {
    if (!inWorld_) return transform().position();
    const btTransform& f = body_->getWorldTransform();
    return FromBt(f.getOrigin()) - FromBt(f.getRotation()) * com_;
}

Quat Rigidbody::rotation() const {
    return inWorld_ ? FromBt(body_->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
    customCom_ = true;
    com_ = local;
    if (inWorld_) world_->QueueRebuild(*this);
}

// com_ keeps the custom value until the queued rebuild computes a new one.
void Rigidbody::ResetCenterOfMass() {
    customCom_ = false;
    if (inWorld_) world_->QueueRebuild(*this);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    return inWorld_ ? FromBt(body_->getCenterOfMassPosition()) : transform().TransformPoint({}) + transform().rotation() * com_;
}

// Without a compound the body uses one collider's shape directly, so any index means the first
// collider.
Collider* Rigidbody::ColliderForChild(int childIndex) const {
    if (colliders_.empty()) return nullptr;
    if (compound_ && childIndex >= 0 && childIndex < static_cast<int>(colliders_.size()))
        return colliders_[static_cast<size_t>(childIndex)];
    return colliders_[0];
}

// New colliders go at the end, so child indices of the current compound stay right until the
// queued rebuild runs.
void Rigidbody::AttachCollider(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
    world_->QueueRebuild(*this);
}

void Rigidbody::DetachCollider(Collider& c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    // At once: the collider's shape may be about to go away.
    RebuildShape();
}

// Followers are not part of the body's shape; PostStep moves them along.
void Rigidbody::AddFollower(Collider& c) {
    if (std::find(followers_.begin(), followers_.end(), &c) == followers_.end()) followers_.push_back(&c);
}

void Rigidbody::RemoveFollower(Collider& c) {
    followers_.erase(std::remove(followers_.begin(), followers_.end(), &c), followers_.end());
}

void Rigidbody::AddJoint(Joint& j) {
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
}

void Rigidbody::RemoveJoint(Joint& j) { joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end()); }

void Rigidbody::KeepApart(Rigidbody& other) {
    // Duplicates are kept on purpose: two calls for the same body need two AllowContact calls,
    // each erasing one entry, before contact is allowed again.
    keptApart_.push_back(&other);
    RefreshKeptApart();
}

void Rigidbody::AllowContact(Rigidbody& other) {
    auto it = std::find(keptApart_.begin(), keptApart_.end(), &other);
    if (it != keptApart_.end()) keptApart_.erase(it);
    RefreshKeptApart();
}

void Rigidbody::RefreshKeptApart() {
    bool outside = false;
    // A partner in the same positive group does not raise the flag. With this body in group 3, a
    // partner in group 3 leaves it off, while one in group 0 turns it on.
    for (const Rigidbody* b : keptApart_) outside |= !(ignoreGroup_ > 0 && b->ignoreGroup_ == ignoreGroup_);
    PhysicsOwner::SetKeptApartOutsideGroup(*body_, outside);
}

bool Rigidbody::KeptApartFrom(const Rigidbody& other) const {
    return std::find(keptApart_.begin(), keptApart_.end(), &other) != keptApart_.end();
}

// Moves the body without a sweep and without touching its velocity. Recording the pose and change
// count keeps the next SyncPose from teleporting it again.
void Rigidbody::Teleport(Vec3 position, Quat rotation) {
    btTransform frame = ToBt(position + rotation * com_, rotation);
    body_->setWorldTransform(frame);
    body_->setInterpolationWorldTransform(frame);
    if (!isKinematic_) body_->activate(true);
    syncedPos_ = position;
    syncedRot_ = rotation;
    syncedChanges_ = transform().changes();
}

void Rigidbody::WritePose(Vec3 position, Quat rotation) {
    Transform& t = transform();
    t.SetPositionAndRotation(position, rotation);
    // Keep what the transform reads back, so rounding is never taken for a move by code.
    syncedPos_ = t.position();
    syncedRot_ = t.rotation();
    syncedChanges_ = t.changes();
}

void Rigidbody::SyncPose() {
    if (gameObject().layer() != layer_) ReAdd();
    Transform& t = transform();
    if (isKinematic_) {
        // Each target counts separately: with only a position pending, the rotation still comes
        // from the transform. PostStep later writes the pair saved in syncedPos_ and syncedRot_.
        Vec3 p = hasMovePos_ ? movePos_ : t.position();
        Quat r = hasMoveRot_ ? moveRot_ : t.rotation();
        // Only the current pose: Bullet derives the kinematic velocity from the previous one.
        body_->setWorldTransform(ToBt(p + r * com_, r));
        syncedPos_ = p;
        syncedRot_ = r;
        return;
    }
    // Untouched since the last write or teleport: nothing to compare.
    if (t.changes() == syncedChanges_) return;
    Vec3 p = t.position();
    Quat r = t.rotation();
    // The change count can rise while the world pose stays equal. Teleporting then would wake a
    // sleeping body for nothing, so only the count is updated.
    if (!(p == syncedPos_) || !(r == syncedRot_)) Teleport(p, r);
    else syncedChanges_ = t.changes();
}

// Keeps two snapshots, index 0 the latest and index 1 the one before. A sleeping body records zero
// velocities and keeps its last centre, as it has not moved.
void Rigidbody::SnapshotVelocity() {
    if (isKinematic_) return;
    lin_[1] = lin_[0];
    ang_[1] = ang_[0];
    comPos_[1] = comPos_[0];
    if (body_->isActive()) {
        lin_[0] = FromBt(body_->getLinearVelocity());
        ang_[0] = FromBt(body_->getAngularVelocity());
        comPos_[0] = FromBt(body_->getCenterOfMassPosition());
    } else {
        lin_[0] = ang_[0] = Vec3{};
    }
}

// Scales the spin down but keeps its axis. With maxAngular_ 7, a spin of (0, 14, 0) has 196 > 49
// and is halved to (0, 7, 0).
void Rigidbody::ClampSpin() {
    const btVector3& w = body_->getAngularVelocity();
    btScalar w2 = w.length2();
    if (w2 > maxAngular_ * maxAngular_ && w2 > 0) body_->setAngularVelocity(w * (maxAngular_ / btSqrt(w2)));
}

// Writing a parent's transform drags its children along, so a sleeping child must restore its own
// pose whenever its parent was written. That needs parents to run before children, because
// written_ is read from this same pass.
void Rigidbody::PostStep() {
    written_ = false;
    if (isKinematic_) {
        if (hasMovePos_ || hasMoveRot_) {
            WritePose(syncedPos_, syncedRot_);
            hasMovePos_ = hasMoveRot_ = false;
            written_ = true;
        }
    } else if (body_->isActive() || (parentBody_ && parentBody_->written_)) {
        ClampSpin();
        const btTransform& f = body_->getWorldTransform();
        Quat r = FromBt(f.getRotation());
        WritePose(FromBt(f.getOrigin()) - r * com_, r);
        written_ = true;
    }
    for (Collider* c : followers_) c->FollowBody();
}

// Changes no state. Each stage follows pointers held in data that an earlier stage requested, so
// the stages belong in ascending order with other work between them.
void Rigidbody::FetchAhead(int stage) const {
    switch (stage) {
        case 0: ts::FetchAhead::Lines(this, this + 1); break;
        case 1:
            // The pose and the activation state up to the velocities.
            ts::FetchAhead::Lines(body_.get(), &body_->getAngularVelocity() + 1);
            ts::FetchAhead::Lines(&gameObject(), &transform());
            transform().Fetch();
            break;
        case 2: transform().FetchChildList(); break;
        default: transform().FetchChildren(); break;
    }
}

// Uses the snapshots because the live velocity may already include the contact's response. Linear
// (0, -5, 0), spin (0, 0, 2) and a point 1 along x from the centre give (0, -3, 0).
Vec3 Rigidbody::ImpactVelocityAt(Vec3 worldPoint, bool previousStep) const {
    if (isKinematic_) return GetPointVelocity(worldPoint);
    int i = previousStep ? 1 : 0;
    return lin_[i] + Cross(ang_[i], worldPoint - comPos_[i]);
}

}  // namespace ts
