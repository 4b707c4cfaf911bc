/*
 * Builds a Bullet sphere shape and works out its volume from a checked radius and the object's
 * scale.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace ts {

SphereCollider::SphereCollider(float radius, Vec3 center) : radius_(radius) {
    SetCenter(center);
    SetRadius(radius);
}

void SphereCollider::SetRadius(float radius) {
    // Written as a negation so that NaN, which fails every comparison, is caught too.
    if (!(radius > 0) || !std::isfinite(radius)) {
        Log::Warn("SphereCollider: radius {} is not positive, using 0.5", radius);
        radius = 0.5f;
    }
    radius_ = radius;
    ShapeChanged();
}

float SphereCollider::ScaledRadius(Vec3 s) const {
    // A sphere stays round, so the largest axis counts: radius 0.5 at scale (1, -3, 2) gives 1.5.
    return std::max(1e-4f, radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vec3 scale) {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

float SphereCollider::Volume(Vec3 scale) const {
    float r = ScaledRadius(scale);
    return 4.f / 3.f * kPi * r * r * r;
}

}  // namespace ts
