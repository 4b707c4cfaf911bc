#pragma once

namespace ts {

// Surface response of a collider. Touching surfaces combine their values by averaging.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.f;  // 0 = no bounce, 1 = keeps all of its speed
};

}  // namespace ts
