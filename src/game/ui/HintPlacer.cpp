#include "game/ui/HintPlacer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace ts {

namespace {

constexpr float kWidth = 860, kHeight = 210;
constexpr float kMargin = 32;
// The band the box keeps to: below the counters and Free cash, above the MENU and PLAY buttons.
constexpr float kTopInset = 316;
constexpr float kBottomInset = 280;
constexpr float kMinHeight = 120;  // a band lower than this (a tiny screen) is given up for the whole screen
constexpr float kCentreGap = 140;    // a side box ends this far from the middle, where the avatar walks
constexpr float kMinSideWidth = 520;
constexpr float kClearance = 24;     // kept between the box and what it must not cover

float Overlap(const Rect& a, const Rect& b) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0 && h > 0 ? w * h : 0.f;
}

float Covered(const Rect& box, const std::vector<Rect>& avoid) {
    float sum = 0;
    for (const Rect& r : avoid)
        sum += Overlap(box, r.Grown(kClearance));
    return sum;
}

bool Offered(Vec2 canvas, HintPlacer::Slot slot) {
    bool side = slot == HintPlacer::Slot::Left || slot == HintPlacer::Slot::Right;
    return !side || HintPlacer::Place(canvas, slot).width >= kMinSideWidth;
}

}  // namespace

Rect HintPlacer::Place(Vec2 canvas, Slot slot) {
    float W = std::max(canvas.x, 1.f), H = std::max(canvas.y, 1.f);
    bool side = slot == Slot::Left || slot == Slot::Right;
    float w = side ? std::min(kWidth, W * 0.5f - kCentreGap) : std::min(kWidth, W - 2 * kMargin);
    w = std::clamp(w, std::min(W, 1.f), W);
    // A narrower box wraps its words onto more lines; it never grows out of the band between the HUD's
    // top and bottom rows, nor out of a screen too small for that band.
    float lo = kBottomInset, hi = H - kTopInset;
    if (hi - lo < kMinHeight) lo = 0, hi = H;
    float h = std::min({std::clamp(kHeight * kWidth / w, kHeight, 2 * kHeight), hi - lo, H});
    float x = (W - w) * 0.5f, y = 0;
    switch (slot) {
        case Slot::Top: y = hi - h; break;
        case Slot::Bottom: y = lo; break;
        case Slot::Left: x = kMargin, y = (lo + hi - h) * 0.5f; break;
        case Slot::Right: x = W - kMargin - w, y = (lo + hi - h) * 0.5f; break;
        case Slot::Count: break;
    }
    x = std::clamp(x, 0.f, W - w);
    y = std::clamp(y, 0.f, H - h);
    return {x, y, w, h};
}

HintPlacer::Slot HintPlacer::Choose(Vec2 canvas, const std::vector<Rect>& avoid, Slot current) {
    if (current != Slot::Count && Offered(canvas, current) && Covered(Place(canvas, current), avoid) <= 0)
        return current;
    Slot best = Slot::Top;
    float least = -1;
    for (int i = 0; i < static_cast<int>(Slot::Count); ++i) {
        Slot s = static_cast<Slot>(i);
        if (!Offered(canvas, s)) continue;
        float c = Covered(Place(canvas, s), avoid);
        if (least < 0 || c < least) best = s, least = c;
        if (c <= 0) break;
    }
    return best;
}

void HintPlacer::LateUpdate() {
    auto* box = gameObject().Get<RectTransform>();
    if (!box) return;
    RectSpace screen = RectTransform::ParentSpaceOf(gameObject());
    std::vector<Rect> avoid = screen.FromScreen(KeepClear ? KeepClear() : std::vector<Rect>{});
    Vec2 canvas = screen.rect.size();
    slot_ = Choose(canvas, avoid, slot_);
    // Until the next frame places it afresh, a resized screen keeps the box inside it.
    box->StretchOver(Place(canvas, slot_), canvas);
}

}  // namespace ts
