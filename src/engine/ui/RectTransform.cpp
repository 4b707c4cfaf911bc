/*
 * Turns anchors, pivot, offset and size into a rect and its mapping to screen pixels. Space()
 * climbs the parents until it meets a canvas or the top of the tree, then SpaceIn places each
 * element inside its parent's space on the way back down. Nothing is cached, so each call reflects
 * the current layout. The sizing helpers near the end work the other way, deriving the stored
 * fields from a wanted size or inset.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace ts {

namespace {
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool Accept(const RectTransform& rt, Vec2 v, const char* what) {
    if (Finite(v)) return true;
    Log::Warn("'{}': {} ({}, {}) is not finite; ignored", rt.name(), what, v.x, v.y);
    return false;
}

float Component2(Vec2 v, RectTransform::Axis a) { return a == RectTransform::Axis::Horizontal ? v.x : v.y; }
void SetComponent(Vec2& v, RectTransform::Axis a, float f) {
    (a == RectTransform::Axis::Horizontal ? v.x : v.y) = f;
}
}  // namespace

void RectTransform::SetAnchorMin(Vec2 v) { if (Accept(*this, v, "anchorMin")) anchorMin_ = v; }
void RectTransform::SetAnchorMax(Vec2 v) { if (Accept(*this, v, "anchorMax")) anchorMax_ = v; }
void RectTransform::SetPivot(Vec2 v) { if (Accept(*this, v, "pivot")) pivot_ = v; }
void RectTransform::SetAnchoredPosition(Vec2 v) { if (Accept(*this, v, "anchoredPosition")) anchoredPosition_ = v; }
void RectTransform::SetSizeDelta(Vec2 v) { if (Accept(*this, v, "sizeDelta")) sizeDelta_ = v; }

// The pivot is kept: with no offset and no size delta it does not affect where the rect lies.
void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {};
    sizeDelta_ = {};
}

// The part is measured from the parent's lower-left corner and stored as fractions, so it scales
// with the parent. {100, 50, 200, 100} in 400x200 gives anchors (0.25, 0.25) and (0.75, 0.75).
// Raising the size to at least 1 avoids dividing by zero.
void RectTransform::StretchOver(const Rect& part, Vec2 parentSize) {
    Vec2 size{std::max(parentSize.x, 1.f), std::max(parentSize.y, 1.f)};
    anchorMin_ = {part.xMin() / size.x, part.yMin() / size.y};
    anchorMax_ = {part.xMax() / size.x, part.yMax() / size.y};
    pivot_ = {0.5f, 0.5f};
    anchoredPosition_ = {};
    sizeDelta_ = {};
}

RectSpace RectTransform::SpaceIn(const RectSpace& parent) const {
    const Rect& p = parent.rect;
    Vec2 lo{p.x + p.width * anchorMin_.x, p.y + p.height * anchorMin_.y};
    Vec2 hi{p.x + p.width * anchorMax_.x, p.y + p.height * anchorMax_.y};
    // A negative size is a layout mistake; it shows as nothing rather than as a mirrored rect.
    Vec2 size{std::max(0.f, hi.x - lo.x + sizeDelta_.x), std::max(0.f, hi.y - lo.y + sizeDelta_.y)};
    size = {std::max(size.x, minSize_.x), std::max(size.y, minSize_.y)};
    // The maximum is applied last, so it wins where it is below the minimum.
    size = {std::min(size.x, maxSize_.x), std::min(size.y, maxSize_.y)};
    Vec2 pivotAt{Lerp(lo.x, hi.x, pivot_.x) + anchoredPosition_.x, Lerp(lo.y, hi.y, pivot_.y) + anchoredPosition_.y};
    Vec3 s = transform().localScale();
    // Fitting shrinks the scale and never enlarges it, by one factor for both axes, so the
    // proportions hold and children shrink too. A 1000x400 element in an 800x600 parent with
    // margin 20 has 760x560 of room, so k = 0.76.
    if (fit_) {
        float k = 1;
        float w = size.x * std::abs(s.x), h = size.y * std::abs(s.y);
        float roomW = std::max(1.f, p.width - 2 * fitMargin_), roomH = std::max(1.f, p.height - 2 * fitMargin_);
        if (w > roomW && w > 0) k = std::min(k, roomW / w);
        if (h > roomH && h > 0) k = std::min(k, roomH / h);
        s = s * k;
    }
    RectSpace out;
    // Local (0, 0) is the pivot, so scaling happens around it. A 200x100 rect with pivot (0.5,
    // 0.5) starts at (-100, -50).
    out.rect = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    out.origin = parent.ToScreen(pivotAt);
    out.scale = Vec2{parent.scale.x * s.x, parent.scale.y * s.y};
    return out;
}

void RectTransform::SetMinSize(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || v.x < 0 || v.y < 0) {
        Log::Warn("'{}': minimum size {}x{} is not usable; ignored", name(), v.x, v.y);
        return;
    }
    minSize_ = v;
}

void RectTransform::SetMaxSize(Vec2 v) {
    // Infinity passes here, unlike in SetMinSize, and means no upper limit.
    if (std::isnan(v.x) || std::isnan(v.y) || v.x < 0 || v.y < 0) {
        Log::Warn("'{}': maximum size {}x{} is not usable; ignored", name(), v.x, v.y);
        return;
    }
    maxSize_ = v;
}

RectSpace RectTransform::Space() const {
    if (Canvas* c = gameObject().Get<Canvas>()) return c->Space();
    return SpaceIn(ParentSpaceOf(gameObject()));
}

RectSpace RectTransform::SpaceOf(GameObject& object) {
    // A canvas always covers the screen, whatever layout its object carries.
    if (Canvas* c = object.Get<Canvas>()) return c->Space();
    if (RectTransform* rt = object.Get<RectTransform>()) return rt->Space();
    // An object without a layout of its own hands its parent's space straight through.
    return ParentSpaceOf(object);
}

RectSpace RectTransform::ParentSpaceOf(GameObject& object) {
    if (Transform* parent = object.transform().parent()) return SpaceOf(parent->gameObject());
    // Outside any canvas: the screen at one unit per pixel.
    return RectSpace{Rect{0, 0, float(Platform::screenWidth()), float(Platform::screenHeight())}, {}, {1, 1}};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!std::isfinite(size)) {
        Log::Warn("'{}': size {} is not finite; ignored", name(), size);
        return;
    }
    Rect p = ParentSpaceOf(gameObject()).rect;
    float parentSize = Component2(p.size(), axis);
    float anchorSpan = Component2(anchorMax_, axis) - Component2(anchorMin_, axis);
    // This inverts the size sum in SpaceIn. With a parent 400 wide and anchors 0.25 to 0.75, a
    // size of 300 stores 300 - 200 = 100. If the anchors are apart, resizing the parent later
    // changes the size again.
    SetComponent(sizeDelta_, axis, size - parentSize * anchorSpan);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    if (!std::isfinite(inset) || !std::isfinite(size)) {
        Log::Warn("'{}': inset {} or size {} is not finite; ignored", name(), inset, size);
        return;
    }
    Axis axis = (edge == Edge::Left || edge == Edge::Right) ? Axis::Horizontal : Axis::Vertical;
    bool far = edge == Edge::Right || edge == Edge::Top;
    float anchor = far ? 1.f : 0.f;
    // Both anchors sit on the same edge, so their span is zero and sizeDelta is the whole size.
    SetComponent(anchorMin_, axis, anchor);
    SetComponent(anchorMax_, axis, anchor);
    SetComponent(sizeDelta_, axis, size);
    float pivot = Component2(pivot_, axis);
    // The offset runs from the edge to the pivot. For inset 10, size 100 and pivot 0.5 it is 60
    // from the left edge, or -60 from the right, which leaves the far side 10 inside the parent.
    float offset = far ? -inset - size * (1.f - pivot) : inset + size * pivot;
    SetComponent(anchoredPosition_, axis, offset);
}

}  // namespace ts
