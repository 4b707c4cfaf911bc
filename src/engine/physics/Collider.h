#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionShape;
class btCollisionObject;

namespace ts {

class PhysicsWorld;
class Rigidbody;

// A shape in the physics world. It belongs to the rigid body of its nearest ancestor; without one
// it is static geometry placed by its transform. A trigger reports overlaps and never pushes.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);
    Rigidbody* attachedRigidbody() const { return rigidbody_; }
    // Stable for the life of the world; orders events deterministically. A reference, so that a loop over
    // many colliders can fetch it ahead.
    const uint64_t& id() const { return id_; }
    // Taking part in the simulation now (enabled, active, placed in the world).
    bool inSimulation() const { return live_ && (ownInWorld_ || (rigidbody_ && !isTrigger_)); }

    // --- used by the physics layer ---
    // The Bullet shape, rebuilt first if its size or the transform's scale changed.
    btCollisionShape* Shape();
    // World centre of the shape and its rotation.
    Vec3 WorldCenter() const;
    Quat WorldRotation() const;
    // Radius of a sphere that fits inside the shape, for continuous collision; 0 for meshes.
    float InscribedRadius();
    float Volume();
    // Finds its body again (or becomes static) after the hierarchy of bodies changed.
    void Resolve();
    // The body it belonged to left the simulation.
    void BodyLeft();
    // Follows its body (triggers attached to a body) after the body moved.
    void FollowBody();
    // Re-places static geometry when code moved it; true when it moved.
    bool SyncStatic();
    btCollisionObject* OwnObject() const { return own_.get(); }
    bool OwnInWorld() const { return ownInWorld_; }
    void ReAddOwnObject();
    PhysicsWorld* world() const { return world_; }

protected:
    Collider();
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPlaceChanged() override;

    virtual std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) = 0;
    virtual float InscribedRadius(Vec3 scale) const = 0;
    virtual float Volume(Vec3 scale) const = 0;
    // A size, mesh or centre changed: rebuild the shape where it is used.
    void ShapeChanged();

private:
    void RemoveOwnObject();
    void AddOwnObject();
    void DetachFromBody();
    Rigidbody* FindBody() const;
    void ApplyMaterial(btCollisionObject& object) const;

    PhysicsWorld* world_ = nullptr;
    uint64_t id_ = 0;
    bool isTrigger_ = false;
    Vec3 center_{};
    PhysicsMaterial material_{};
    Rigidbody* rigidbody_ = nullptr;  // kept in step with the body's own list
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> own_;  // static geometry or trigger volume
    Vec3 builtScale_{1, 1, 1};
    bool shapeDirty_ = true;
    bool live_ = false;
    bool ownInWorld_ = false;
    int ownLayer_ = 0;
    Vec3 syncedPos_{};
    Quat syncedRot_{};
    uint32_t syncedChanges_ = 0;
    Vec3 offsetPos_{};  // trigger pose relative to the body it follows
    Quat offsetRot_{};

    friend class PhysicsWorld;
    bool queued_ = false;
    bool watching_ = false;      // static geometry: told when code moves it or changes its layer
    bool staticQueued_ = false;  // on the world's list of static pieces to sync
    uint64_t ownOrder_ = 0;      // when it entered the world's list of own objects
};

}  // namespace ts
