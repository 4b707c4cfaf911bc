#pragma once
#include <string>

#include "engine/core/Component.h"

namespace ts {

// A flat icon at its object's place in the world; the renderer resolves the icon id to a picture.
class IconBillboard : public Component {
public:
    std::string icon;
};

}  // namespace ts
