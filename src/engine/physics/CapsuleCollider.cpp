/*
 * Turns a radius, an end-to-end height and an axis into a Bullet capsule. The setters swap
 * unusable input for a default and then mark the shape as changed. Shape, inscribed radius and
 * volume all take their size from Scaled, so they agree with one another.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace ts {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, Vec3 center) {
    SetCenter(center);
    SetRadius(radius);
    SetHeight(height);
    SetDirection(direction);
}

void CapsuleCollider::SetRadius(float radius) {
    if (!(radius > 0) || !std::isfinite(radius)) {
        Log::Warn("CapsuleCollider: radius {} is not positive, using 0.5", radius);
        radius = 0.5f;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!(height >= 0) || !std::isfinite(height)) {
        Log::Warn("CapsuleCollider: height {} is negative, using 0", height);
        height = 0;
    }
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Warn("CapsuleCollider: direction {} is not 0, 1 or 2, using 1 (y)", direction);
        direction = 1;
    }
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::Scaled(Vec3 s, float& radius, float& cylinder) const {
    float a[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    float along = a[direction_];
    // A Bullet capsule is round, so the larger of the two cross scales sets the radius; direction
    // 1 compares axes 2 and 0.
    float across = std::max(a[(direction_ + 1) % 3], a[(direction_ + 2) % 3]);
    radius = std::max(1e-4f, radius_ * across);
    // Bullet wants the straight part alone, so both caps come off: radius 0.5, height 2 along y
    // and scale (1, 3, 2) give radius 1 and 6 - 2 = 4. A height below two radii leaves a sphere.
    cylinder = std::max(0.f, height_ * along - 2.f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vec3 scale) {
    float r, cyl;
    Scaled(scale, r, cyl);
    switch (direction_) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cyl);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cyl);
        default: return std::make_unique<btCapsuleShape>(r, cyl);
    }
}

float CapsuleCollider::InscribedRadius(Vec3 scale) const {
    float r, cyl;
    Scaled(scale, r, cyl);
    return r;
}

float CapsuleCollider::Volume(Vec3 scale) const {
    float r, cyl;
    Scaled(scale, r, cyl);
    return kPi * r * r * cyl + 4.f / 3.f * kPi * r * r * r;
}

}  // namespace ts
