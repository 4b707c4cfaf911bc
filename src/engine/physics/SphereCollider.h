/*
 * A collider that stays a sphere under any scale: the shape, the inscribed radius and the volume
 * all go through ScaledRadius, so they agree on one size.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace ts {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {});
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;
    float InscribedRadius(Vec3 scale) const override { return ScaledRadius(scale); }
    float Volume(Vec3 scale) const override;

private:
    float ScaledRadius(Vec3 scale) const;
    float radius_;
};

}  // namespace ts
