#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace ts {

void ScrollRect::SetPosition(float units) {
    if (!std::isfinite(units)) return;
    position_ = std::clamp(units, 0.f, MaxPosition());
    if (RectTransform* c = content.Get()) c->SetAnchoredPosition({c->anchoredPosition().x, position_});
}

float ScrollRect::MaxPosition() const {
    const RectTransform* view = gameObject().Get<RectTransform>();
    const RectTransform* c = content.Get();
    if (!view || !c) return 0;
    return std::max(0.f, c->rect().height - view->rect().height);
}

void ScrollRect::Reveal(Rect r) {
    const RectTransform* view = gameObject().Get<RectTransform>();
    if (!view) return;
    Rect window = view->GetScreenRect();
    float ppu = PixelsPerUnit();
    // Sliding the content up (a larger position) brings what lies below the window into it.
    if (r.yMin() < window.yMin()) SetPosition(position_ + (window.yMin() - r.yMin()) / ppu);
    else if (r.yMax() > window.yMax()) SetPosition(position_ - (r.yMax() - window.yMax()) / ppu);
}

bool ScrollRect::HasKeyFocus() const { return keyFocus_.Get() == this; }

void ScrollRect::OnEnable() { keyFocus_.Reset(this); }

void ScrollRect::OnDisable() {
    if (HasKeyFocus()) keyFocus_.Reset();
    tracking_ = dragging_ = false;
}

float ScrollRect::PixelsPerUnit() const {
    const RectTransform* view = gameObject().Get<RectTransform>();
    if (!view || view->rect().height <= 0) return 1;
    return view->GetScreenRect().height / view->rect().height;
}

void ScrollRect::Update() {
    // A list closed over this one gave the keys back to nobody: the first list still open takes them.
    if (!keyFocus_) keyFocus_.Reset(this);
    const RectTransform* view = gameObject().Get<RectTransform>();
    if (!view) return;
    Vec2 pointer = Input::PointerPosition();
    float wheel = Input::mouseScrollDelta();
    if (wheel != 0 && view->GetScreenRect().Contains(pointer)) SetPosition(position_ - wheel * scrollStep);
    FollowDrag();
    FollowKeys();
    // The content may have grown or shrunk since the last frame.
    SetPosition(position_);
}

void ScrollRect::FollowDrag() {
    const RectTransform* view = gameObject().Get<RectTransform>();
    Vec2 pointer = Input::PointerPosition();
    if (Input::PointerDown() && view->GetScreenRect().Contains(pointer)) {
        tracking_ = true;
        dragging_ = false;
        pressAt_ = pointer;
        lastY_ = pointer.y;
    }
    if (!tracking_) return;
    if (!Input::PointerHeld()) {
        tracking_ = dragging_ = false;
        return;
    }
    if (!dragging_ && std::abs(pointer.y - pressAt_.y) >= kDragThreshold) {
        dragging_ = true;
        // The press on a row became a drag of the list: letting go must not buy what it started on.
        UISystem::Of(scene()).CancelPress();
    }
    if (dragging_) SetPosition(position_ + (pointer.y - lastY_) / PixelsPerUnit());
    lastY_ = pointer.y;
}

void ScrollRect::FollowKeys() {
    if (!HasKeyFocus() || UISystem::Of(scene()).focused()) return;
    const RectTransform* view = gameObject().Get<RectTransform>();
    float page = std::max(scrollStep, view->rect().height - scrollStep);
    // While a focus ring shows, the arrows move it, and the list follows it instead.
    bool arrows = !UISystem::Of(scene()).selected();
    if (arrows && Input::GetKeyDown(Key::Down)) SetPosition(position_ + scrollStep);
    if (arrows && Input::GetKeyDown(Key::Up)) SetPosition(position_ - scrollStep);
    if (Input::GetKeyDown(Key::PageDown)) SetPosition(position_ + page);
    if (Input::GetKeyDown(Key::PageUp)) SetPosition(position_ - page);
    if (Input::GetKeyDown(Key::Home)) SetPosition(0);
    if (Input::GetKeyDown(Key::End)) SetPosition(MaxPosition());
}

}  // namespace ts
