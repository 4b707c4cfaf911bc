#pragma once
// The arrow at the avatar's feet that points along the ground at the tutorial's next goal.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace ts {

class FollowArrowController : public Behaviour {
public:
    Weak<GameObject> Parent;

    // (0, 0, 0) hides the arrow; anything else shows it pointing there.
    void SetTarget(Vec3 target);
    Vec3 Target() const { return target_; }

protected:
    void FixedUpdate() override;

private:
    Vec3 target_{};
};

}  // namespace ts
