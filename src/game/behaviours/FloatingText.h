#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts {

// Text standing at its object's place in the world, drawn facing the camera.
class FloatingText : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float worldHeight = 1.f;  // height of a line of text in world units, before the object's scale
};

}  // namespace ts
