#pragma once
#include "engine/physics/Collider.h"

namespace ts {

// A capsule along x, y or z (direction 0, 1, 2); height is end to end, caps included.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.f, int direction = 1, Vec3 center = {});
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int direction);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;
    float InscribedRadius(Vec3 scale) const override;
    float Volume(Vec3 scale) const override;

private:
    // Radius and length of the straight part after scaling.
    void Scaled(Vec3 scale, float& radius, float& cylinder) const;
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace ts
