#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace ts {

class GameObject;

// Keeps its object at Target's position plus Offset, every frame. Without a target it stays put.
class FollowOtherController : public Behaviour {
public:
    Weak<GameObject> Target;
    Vec3 Offset{0, 0, 0};

protected:
    void Update() override;
};

}  // namespace ts
