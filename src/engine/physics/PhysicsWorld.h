#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/ContactTracker.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace ts {

class Scene;
class Rigidbody;
class Collider;
class Joint;
class LayerFilter;
class StaticCcdWorld;

// The scene's Bullet world. Each fixed step: push poses that code changed, step once, copy the
// moved bodies back to their transforms, then tell behaviours about new contacts and triggers.
class PhysicsWorld : public SceneSystem {
public:
    static constexpr int kLayers = 32;

    // The scene's world, created on first use.
    static PhysicsWorld& Of(Scene& scene);
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g);
    // How long a body must stay under its sleep thresholds before it may fall asleep (half a second
    // unless set); 0 keeps every body awake.
    float sleepDelay() const;
    void SetSleepDelay(float seconds);
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    // Bit mask of the layers that layer collides with.
    uint32_t CollisionMask(int layer) const;

    void FixedStep(float dt) override;
    // Applies pending component changes and poses moved by code; queries call it first.
    void SyncTransforms();
    // Before the next step, the world forgets its history: pairs, contact caches and the broadphase
    // go, and every object and joint comes back in the order of its id. From then on a step depends
    // only on the poses and velocities, not on what was added and removed before, so the same start
    // plays out the same way again.
    void RequestFreshStart() { freshStartPending_ = true; }

    Scene& scene() const { return scene_; }
    btDiscreteDynamicsWorld& bullet();
    int64_t stepCount() const { return steps_; }
    uint64_t NextId() { return ++lastId_; }
    size_t bodyCount() const { return bodies_.size(); }

    // --- bookkeeping for the physics components ---
    void BodyEntered(Rigidbody& b);
    void BodyLeft(Rigidbody& b);
    void OwnObjectEntered(Collider& c);
    void OwnObjectLeft(Collider& c);
    // Static geometry whose pose or layer changed: synced before the next step, in the order the pieces
    // entered the world (the same as looking at every piece each step would find them).
    void QueueStaticSync(Collider& c);
    void CancelStaticSync(Collider& c);
    void QueueResolve(Collider& c);
    void CancelResolve(Collider& c);
    void QueueRebuild(Rigidbody& b);
    void CancelRebuild(Rigidbody& b);
    void QueueJoint(Joint& j);
    void CancelJoint(Joint& j);
    // Adds an object with the group and mask of its layer.
    void AddObject(btCollisionObject& object, int layer);
    void RemoveObject(btCollisionObject& object);
    // A joint that keeps two bodies apart came or went: drops their broadphase pair, or pairs them again
    // at once where their bounds overlap (the tree would not look again until one of them moves).
    void KeepApart(Rigidbody& a, Rigidbody& b);
    void AllowContact(Rigidbody& a, Rigidbody& b);

private:
    void Flush();
    void RefreshHierarchy();
    void PushPoses();
    void PullPoses();
    void ReAddEverything();
    void FreshStart();

    Scene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<LayerFilter> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<StaticCcdWorld> world_;
    ContactTracker contacts_;

    Vec3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, kLayers> matrix_{};
    bool filtersDirty_ = false;
    bool hierarchyDirty_ = false;
    bool retryJoints_ = false;
    bool freshStartPending_ = false;
    int64_t steps_ = 0;
    uint64_t lastId_ = 0;
    uint64_t ownObjectsEntered_ = 0;

    std::vector<Rigidbody*> bodies_;      // in the world; parents before children after RefreshHierarchy
    std::vector<Collider*> ownObjects_;   // static geometry and triggers with their own object
    std::vector<Collider*> pendingColliders_;
    std::vector<Rigidbody*> pendingBodies_;
    std::vector<Joint*> pendingJoints_;
    std::vector<Joint*> waitingJoints_;
    std::vector<Collider*> movedStatics_;
    std::vector<Collider*> scratchColliders_;
    std::vector<Joint*> scratchJoints_;
    std::vector<Rigidbody*> scratchBodies_;
};

}  // namespace ts
