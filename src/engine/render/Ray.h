#pragma once
#include "engine/core/Math.h"

namespace ts {

// A half line: origin and unit direction.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace ts
