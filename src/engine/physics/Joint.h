#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace ts {

class PhysicsWorld;
class Rigidbody;

// Ties the body on this object to connectedBody (or to the world when there is none).
// The joint frame sits at anchor (this object's local space); axis is its main axis.
class Joint : public Behaviour {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connected_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    Vec3 anchor() const { return anchor_; }
    void SetAnchor(Vec3 local);
    Vec3 axis() const { return axis_; }
    void SetAxis(Vec3 local);
    Vec3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(Vec3 local);
    // Whether the two joined bodies collide with each other; off by default.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    bool isConnected() const { return constraint_ != nullptr; }

    // --- used by the physics layer ---
    btTypedConstraint* constraint() const { return constraint_.get(); }
    // Creates the constraint once both bodies are in the world; false while waiting.
    bool TryCreate();
    // A joined body left the world or changed its centre of mass: drop the constraint and wait.
    void BodyLeft();
    void BodyDestroyed(Rigidbody& body);

protected:
    Joint();
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                     const btTransform& frameB) = 0;
    // The main axis is the frame's x for some joints and z for others.
    virtual bool AxisIsZ() const { return false; }
    // Limits or settings changed: build the constraint again.
    void SettingsChanged();

private:
    void RemoveConstraint();
    void SetDirection(Vec3& field, Vec3 local, const char* what);
    Quat FrameRotation() const;

    PhysicsWorld* world_ = nullptr;
    Weak<Rigidbody> connected_;
    Rigidbody* own_ = nullptr;        // joined while the constraint exists
    Rigidbody* other_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    Vec3 anchor_{};
    Vec3 axis_{1, 0, 0};
    Vec3 swingAxis_{0, 1, 0};
    bool enableCollision_ = false;
    bool keptApart_ = false;  // the constraint's bodies are kept from touching
    bool wantsConnected_ = false;  // set to a body that may since have gone
    bool live_ = false;

    friend class PhysicsWorld;
    bool queued_ = false;
};

}  // namespace ts
