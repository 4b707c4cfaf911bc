#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/ui/Rect.h"

namespace ts {

class RectTransform;

// A vertical list window: its content (a child anchored to the window's top, pivot on its top edge) slides
// up and down inside it. The mouse wheel scrolls the list under the pointer, a drag that starts inside moves
// it (and no longer clicks what it started on), and the arrow, page and Home/End keys scroll the list opened
// last. Put a RectMask on the same object so rows outside the window neither show nor take taps.
class ScrollRect : public Behaviour {
public:
    static constexpr float kDragThreshold = 24;  // pixels a press moves before it is a drag

    Weak<RectTransform> content;
    float scrollStep = 120;  // units per wheel notch and per arrow key

    // Units scrolled from the top, 0 to MaxPosition().
    float position() const { return position_; }
    void SetPosition(float units);
    float MaxPosition() const;
    // Scrolls just enough to bring a screen rect of its content inside the window (keys and pads moving
    // the focus down a list).
    void Reveal(Rect screenRect);
    // Whether the keys scroll this list now.
    bool HasKeyFocus() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float PixelsPerUnit() const;
    void FollowDrag();
    void FollowKeys();

    float position_ = 0;
    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 pressAt_{};
    float lastY_ = 0;
    static inline Weak<ScrollRect> keyFocus_;
};

}  // namespace ts
