#pragma once
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectSpace.h"

namespace ts {

class GameObject;

// The layout of a UI element inside its parent's rect. Anchors pick a part of the parent rect (0..1 of it);
// sizeDelta and anchoredPosition add offsets in parent units; the object's Transform local scale scales the
// element about its pivot. The parent is the nearest ancestor with a RectTransform, or the canvas (the whole
// screen); objects without one in between pass their parent's rect through. Rotation is not applied.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Bottom, Top };

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Setters refuse values that are not finite, with a warning.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max) { SetAnchorMin(min); SetAnchorMax(max); }
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // The most the element grows to however large its anchors make it, in its parent's units; it stays
    // placed about its pivot. Unlimited unless set.
    Vec2 maxSize() const { return maxSize_; }
    void SetMaxSize(Vec2 v);
    // The least the element is laid out at however small its anchors make it, in its parent's units.
    Vec2 minSize() const { return minSize_; }
    void SetMinSize(Vec2 v);
    // Shrinks the element (and all it holds) evenly about its pivot when it would not fit inside its
    // parent's rect, less margin (parent units) on every side: a dialog made for a large screen stays whole
    // on a small one or at a large UI scale.
    bool fitInParent() const { return fit_; }
    void SetFitInParent(bool on, float margin = 0) {
        fit_ = on;
        fitMargin_ = std::isfinite(margin) && margin > 0 ? margin : 0;
    }
    // Stretches over the whole parent rect with no offsets.
    void StretchToParent();
    // Stretches over that part of a parent of that size (parent units, from its lower-left corner), held as
    // fractions of the parent so a resized parent keeps it inside until it is placed afresh.
    void StretchOver(const Rect& part, Vec2 parentSize);

    // The element's rect in its own units, relative to its pivot.
    Rect rect() const { return Space().rect; }
    // Pixels, origin bottom-left, y up: the same coordinates as the pointer.
    Rect GetScreenRect() const { return Space().ScreenRect(); }
    // Makes the element this size along the axis, whatever its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of the parent, inset from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    RectSpace Space() const;
    // This element laid out inside the given parent space.
    RectSpace SpaceIn(const RectSpace& parent) const;

    // The space the children of an object are laid out in: its own rect, its canvas, or its parent's.
    static RectSpace SpaceOf(GameObject& object);
    static RectSpace ParentSpaceOf(GameObject& object);

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    Vec2 maxSize_{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    Vec2 minSize_{0, 0};
    bool fit_ = false;
    float fitMargin_ = 0;
};

}  // namespace ts
