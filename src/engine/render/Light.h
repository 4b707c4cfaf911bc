#pragma once
// The directional light: it shines along its transform's forward axis.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts {

class Light : public Component {
public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.f;
    bool shadows = true;  // casts shadows where the quality level has them

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    Vec3 direction() const;

private:
    bool enabled_ = true;
};

}  // namespace ts
