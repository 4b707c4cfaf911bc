/*
 * Derives a control's look from its flags afresh on each call, so Tint follows a changed flag with
 * nothing to refresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace ts {

// Once a target has been set, even to null, the object's own graphic is no longer the fallback.
Graphic* Selectable::targetGraphic() const { return targetSet_ ? target_.Get() : gameObject().Get<Graphic>(); }

void Selectable::OnDisable() {
    pointerDown_ = false;
    hovered_ = false;
}

Selectable::State Selectable::state() const {
    // The order is the precedence: disabled hides a press, and a press hides hovering.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (hovered_ || selected_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::Tint() const {
    Color c;
    switch (state()) {
        case State::Normal: c = colors_.normalColor; break;
        case State::Highlighted: c = colors_.highlightedColor; break;
        case State::Pressed: c = colors_.pressedColor; break;
        case State::Disabled: c = colors_.disabledColor; break;
    }
    float m = colors_.colorMultiplier;
    return {Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)};
}

}  // namespace ts
