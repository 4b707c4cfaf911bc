#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;
class btTransform;

namespace ts {

class Collider;
class Joint;
class PhysicsWorld;

// A simulated body. Its colliders are those below it in the hierarchy without a nearer body.
// Dynamic bodies drive their transform; kinematic ones follow it (or MovePosition/MoveRotation).
class Rigidbody : public Behaviour {
public:
    Rigidbody();
    explicit Rigidbody(float mass);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    CollisionDetectionMode collisionDetection() const { return detection_; }
    void SetCollisionDetection(CollisionDetectionMode mode);

    // Velocity of the centre of mass, units per second.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    // Radians per second about the world axes.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);
    Vec3 GetPointVelocity(Vec3 worldPoint) const;
    // Spin is capped after every step (radians per second), as common engines do: a limb wedged
    // between a wall and its joints must not wind up to hundreds of turns a second.
    float maxAngularVelocity() const { return maxAngular_; }
    void SetMaxAngularVelocity(float w) { maxAngular_ = w > 0 ? w : 0; }
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // Below both speeds for a while, the body falls asleep.
    void SetSleepThresholds(float linear, float angular);
    float sleepLinearThreshold() const { return sleepLinear_; }
    float sleepAngularThreshold() const { return sleepAngular_; }

    // Bodies sharing a group above 0 never collide with each other: the parts of one rag doll,
    // which would otherwise catch on each other wherever they are not jointed. 0 is no group.
    int ignoreGroup() const { return ignoreGroup_; }
    void SetIgnoreGroup(int group);

    // Kinematic bodies travel there during the next step, pushing what is in the way;
    // on a dynamic body these teleport.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);
    // Teleport the object and its body now.
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    Vec3 position() const;
    Quat rotation() const;

    // In the object's frame. By default the volume-weighted centre of the colliders.
    Vec3 centerOfMass() const { return com_; }
    void SetCenterOfMass(Vec3 local);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    uint64_t id() const { return id_; }
    bool inWorld() const { return inWorld_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // --- used by the physics layer ---
    btRigidBody* bullet() const { return body_.get(); }
    Collider* ColliderForChild(int childIndex) const;
    void AttachCollider(Collider& c);
    void DetachCollider(Collider& c);
    void AddFollower(Collider& c);
    void RemoveFollower(Collider& c);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    // A joint that keeps its two bodies from touching each other: the broadphase never pairs them
    // (one entry per such joint, so two joints between the same bodies need both gone).
    void KeepApart(Rigidbody& other);
    void AllowContact(Rigidbody& other);
    bool KeptApartFrom(const Rigidbody& other) const;
    // Builds the shape from the colliders and puts the body back into the world.
    void RebuildShape();
    // Shape, centre of mass and joints made again from where the body and its colliders stand now, as
    // when it entered the world: what follows no longer carries the rounding of the poses it was built in.
    void RebuildInPlace();
    // World frame of the centre of mass computed from the transform.
    btTransform ComFrameFromTransform() const;
    // Kinematic targets and poses moved by code into Bullet.
    void SyncPose();
    // Just before the step: keeps the velocity the solver starts from, for impact speeds.
    void SnapshotVelocity();
    // After the step: pose back to the transform. parentWritten tells whether an ancestor body moved.
    void PostStep();
    // What the passes over every body read (SyncPose, SnapshotVelocity, PostStep) is cold around Bullet's
    // step: a pass asks for it a few bodies ahead, in stages, each stage reading addresses the one before
    // brought in: this object; its Bullet body, object and transform; the list of the transform's children;
    // their flags, which a write of the pose marks.
    static constexpr int kFetchStages = 4;
    void FetchAhead(int stage) const;
    bool writtenThisStep() const { return written_; }
    Rigidbody* parentBody() const { return parentBody_; }
    void SetParentBody(Rigidbody* b) { parentBody_ = b; }
    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }
    // Pre-solver velocity at a world point, from this step's or the previous step's snapshot.
    Vec3 ImpactVelocityAt(Vec3 worldPoint, bool previousStep) const;
    void ReAdd();

protected:
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AddToWorld();
    void RemoveFromWorld();
    // Mass, gravity and sweeps for the current role, placed where the transform is.
    void ApplyRoleAtTransform();
    void ApplyMassProps();
    void ApplyDamping();
    void ApplyCcd();
    void ApplyGravityFlag();
    void Teleport(Vec3 position, Quat rotation);
    void ClampSpin();
    void WritePose(Vec3 position, Quat rotation);
    void NotifyJointsLeft();
    // Marks the Bullet body when one it is kept apart from lies outside its ignore group: only then
    // need the broadphase look at the list (the parts of a rag doll share a group).
    void RefreshKeptApart();
    Vec3 ComputeCenterOfMass();

    PhysicsWorld* world_ = nullptr;
    uint64_t id_ = 0;
    float mass_ = 1.f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    float sleepLinear_ = 0.8f;
    float sleepAngular_ = 1.0f;
    float maxAngular_ = 50.f;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    Vec3 com_{};
    bool customCom_ = false;
    float ccdRadius_ = 0;

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> colliders_;   // in compound child order
    std::vector<Collider*> followers_;   // triggers riding on this body
    std::vector<Joint*> joints_;
    std::vector<Rigidbody*> keptApart_;
    bool inWorld_ = false;
    int layer_ = 0;
    int ignoreGroup_ = 0;

    // Pose the transform had after the last write, to notice code moving it.
    Vec3 syncedPos_{};
    Quat syncedRot_{};
    uint32_t syncedChanges_ = 0;  // the transform's change count when the pose above was taken
    bool hasMovePos_ = false, hasMoveRot_ = false;
    Vec3 movePos_{};
    Quat moveRot_{};
    bool written_ = false;
    Rigidbody* parentBody_ = nullptr;
    int depth_ = 0;
    Vec3 lin_[2]{}, ang_[2]{};  // [0] this step's pre-solver velocity, [1] the previous step's
    Vec3 comPos_[2]{};

    friend class PhysicsWorld;
    bool queued_ = false;
};

}  // namespace ts
