#pragma once
// Shows a piece of scenery only while the avatar is close enough for it to be on screen.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace ts {

class VisibilityController : public Behaviour {
public:
    struct VisibleAreaData {
        float xStart, xEnd, zStart, zEnd;  // offsets of the avatar from the controller
    };

    VisibleAreaData VisibleAreaLandscape{-12, 12, -9, 3};
    VisibleAreaData VisibleAreaLPortrait{-6, 6, -12, 6};
    Weak<GameObject> Subject;
    Vec3 BoundSize{0, 1, 0};
    // The avatar whose position decides; the content sets it.
    Weak<GameObject> Player;

    void SetOnShow(std::function<void(float, float)> f) { onShow_ = std::move(f); }
    void SetOnHide(std::function<void()> f) { onHide_ = std::move(f); }
    float OnTime() const { return onTime_; }
    float OffTime() const { return offTime_; }

protected:
    void FixedUpdate() override;

private:
    float onTime_ = 0;
    float offTime_ = 0;
    std::function<void(float, float)> onShow_;
    std::function<void()> onHide_;
};

}  // namespace ts
