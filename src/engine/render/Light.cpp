/*
 * Gives the light's direction from its transform, or straight down without one.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace ts {

Vec3 Light::direction() const {
    Vec3 d = transform().forward().Normalized();
    return d.SqrLength() > 0 ? d : Vec3{0, -1, 0};
}

}  // namespace ts
