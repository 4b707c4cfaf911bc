#pragma once
#include <string>

#include "engine/core/Component.h"

namespace ts {

// Makes a character sit whenever it is shown.
class SetAnimController : public Behaviour {
public:
    std::string AnimationName;

protected:
    void OnEnable() override;
};

}  // namespace ts
