/*
 * Box collider that stores its unscaled full size; scale arrives with each call that builds the
 * shape or measures it.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace ts {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3::One(), Vec3 center = {});
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;
    float InscribedRadius(Vec3 scale) const override;
    float Volume(Vec3 scale) const override;

private:
    Vec3 HalfExtents(Vec3 scale) const;
    Vec3 size_;
};

}  // namespace ts
