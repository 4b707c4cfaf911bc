#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts {

// Something the UI draws: it fills its rect (or the rect it inherits) with a colour, and unless told
// otherwise it catches the pointer there and hides what lies beneath.
class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

protected:
    virtual void ColorChanged() {}

private:
    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
};

}  // namespace ts
