#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace ts {

class GameObject;

// Position, rotation and scale relative to the parent; children kept in order.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Re-parent; with worldPositionStays the world pose is kept, otherwise the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& other) const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Invalidate();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        Invalidate();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Invalidate();
    }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetPositionAndRotation(Vec3 world, Quat rot) { SetPosition(world); SetRotation(rot); }
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }

    // Counts the times the world pose went stale: a reader that noted the count knows the pose unchanged
    // while the count stays the same. Reading it makes the pose current, or a change made while it is stale
    // would go uncounted.
    uint32_t changes() const {
        if (!worldValid_) EnsureWorld();
        return changes_;
    }

    // Asks the memory ahead for what a write of the world pose reads and marks, so a loop writing many
    // poses (the physics after each step) has the next ones on their way while it writes this one. Each
    // step reads what the one before brought in: the transform, the list of its children, their flags.
    void Fetch() const;
    void FetchChildList() const;
    void FetchChildren() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

private:
    friend class GameObject;
    friend class Scene;
    void DetachChild(Transform* child);
    // The world pose is read far more often than it changes (every physics step reads every body's and
    // every collider's); it is kept until this transform or one above it changes. A valid pose implies
    // valid poses all the way up, so an invalid transform has nothing valid below it.
    void Invalidate();
    void EnsureWorld() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable bool worldValid_ = false;
    bool watched_ = false;  // a component of the object hears of each change (GameObject::WatchPlace)
    uint32_t changes_ = 0;
};

}  // namespace ts
