#pragma once
#include <cstdint>

namespace ts {

// The body part a rag-doll collider stands for; decides which bone a fracture lands on.
enum class ColliderPart : int32_t {
    LeftArmLower = 0,
    RightArmLower = 1,
    LeftArmUpper = 2,
    RightArmUpper = 3,
    LeftLegLower = 4,
    RightLegLower = 5,
    LeftLegUpper = 6,
    RightLegUpper = 7,
    Head = 8,
    Chest = 9,
};

}  // namespace ts
