/*
 * Keeps a box's full size and derives the Bullet shape, the inscribed radius and the volume from
 * the same floored half extents, so they agree even on flat boxes.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

namespace ts {

namespace {
constexpr float kMinHalf = 1e-4f;
}

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : size_(size) {
    SetCenter(center);
    SetSize(size);
}

void BoxCollider::SetSize(Vec3 size) {
    if (!std::isfinite(size.SqrLength())) {
        Log::Warn("BoxCollider: size is not finite, using 1");
        size = Vec3::One();
    }
    size_ = size;
    ShapeChanged();
}

// Mirrored scales count by magnitude and a zero side keeps a sliver: size 2 at scale -3 gives 3,
// size 0 gives 0.0001.
Vec3 BoxCollider::HalfExtents(Vec3 s) const {
    return {std::max(kMinHalf, std::fabs(size_.x * s.x) * 0.5f), std::max(kMinHalf, std::fabs(size_.y * s.y) * 0.5f),
            std::max(kMinHalf, std::fabs(size_.z * s.z) * 0.5f)};
}

// The margin is a quarter of the thinnest half extent, at most 0.04: 0.1 gives 0.025, 0.2 gives
// 0.04.
std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vec3 scale) {
    Vec3 h = HalfExtents(scale);
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    // Bullet rounds boxes by their margin; keep thin boxes from turning into something smaller.
    box->setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
    return box;
}

float BoxCollider::InscribedRadius(Vec3 scale) const {
    Vec3 h = HalfExtents(scale);
    return std::min({h.x, h.y, h.z});
}

float BoxCollider::Volume(Vec3 scale) const {
    Vec3 h = HalfExtents(scale);
    return 8.f * h.x * h.y * h.z;
}

}  // namespace ts
