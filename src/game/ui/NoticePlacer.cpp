#include "game/ui/NoticePlacer.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace ts {

namespace {

constexpr float kMargin = 32;
constexpr float kClearance = 24;    // kept between the box and what it must not cover
constexpr float kTopInset = 240;    // a box at the side stays below the counters and the spectator line
constexpr float kMinWidth = 280;    // narrower than this a title no longer fits on two lines
constexpr float kMaxGrowth = 1.5f;  // a narrower box grows taller by at most this much
constexpr float kMinHeight = 300;   // lower than this a title and two lines no longer fit

bool Covers(const Rect& box, const std::vector<Rect>& avoid) {
    return std::any_of(avoid.begin(), avoid.end(), [&](const Rect& r) { return box.Overlaps(r.Grown(kClearance)); });
}

Rect Inside(Rect r, Vec2 canvas) {
    r.width = std::min(r.width, canvas.x);
    r.height = std::min(r.height, canvas.y);
    r.x = std::clamp(r.x, 0.f, canvas.x - r.width);
    r.y = std::clamp(r.y, 0.f, canvas.y - r.height);
    return r;
}

// The box at its usual width in the tallest free band between the rects (and the screen's top row), as tall as
// the band allows up to its usual height; the usual place when no band is tall enough.
Rect InTallestGap(Vec2 canvas, const std::vector<Rect>& avoid, Rect usual) {
    std::vector<std::pair<float, float>> taken = {{canvas.y - kTopInset, canvas.y}, {0, kMargin}};
    for (const Rect& r : avoid) taken.push_back({r.yMin() - kClearance, r.yMax() + kClearance});
    std::sort(taken.begin(), taken.end());
    float bestLow = 0, bestHeight = 0, reached = 0;
    for (const auto& [low, high] : taken) {
        if (low - reached > bestHeight) bestLow = reached, bestHeight = low - reached;
        reached = std::max(reached, high);
    }
    if (bestHeight < kMinHeight) return usual;
    float h = std::min(usual.height, bestHeight);
    return {usual.x, bestLow + (bestHeight - h) * 0.5f, usual.width, h};
}

}  // namespace

Rect NoticePlacer::Place(Vec2 canvas, const std::vector<Rect>& avoid, Vec2 usualOffset, Vec2 usualSize) {
    canvas = {std::max(canvas.x, 1.f), std::max(canvas.y, 1.f)};
    Vec2 centre{canvas.x * 0.5f + usualOffset.x, canvas.y * 0.5f + usualOffset.y};
    Rect usual = Inside({centre.x - usualSize.x * 0.5f, centre.y - usualSize.y * 0.5f, usualSize.x, usualSize.y}, canvas);
    if (avoid.empty() || !Covers(usual, avoid)) return usual;
    // The room left and right of everything to keep clear.
    float left = canvas.x, right = 0;
    for (const Rect& r : avoid) left = std::min(left, r.xMin()), right = std::max(right, r.xMax());
    float leftRoom = left - kClearance - kMargin, rightRoom = canvas.x - kMargin - (right + kClearance);
    bool onRight = rightRoom >= leftRoom;
    float w = std::min(usualSize.x, onRight ? rightRoom : leftRoom);
    if (w < kMinWidth) {
        // No room beside them (a tall screen): above or below them, where there is room.
        Rect between = Inside(InTallestGap(canvas, avoid, usual), canvas);
        return Covers(between, avoid) ? usual : between;
    }
    float bandLow = kMargin, bandHigh = canvas.y - kTopInset;
    float h = std::min({usualSize.y * std::min(usualSize.x / w, kMaxGrowth), bandHigh - bandLow});
    float x = onRight ? canvas.x - kMargin - w : kMargin;
    Rect aside = Inside({x, (bandLow + bandHigh - h) * 0.5f, w, h}, canvas);
    return Covers(aside, avoid) ? usual : aside;
}

void NoticePlacer::LateUpdate() {
    auto* box = gameObject().Get<RectTransform>();
    if (!box) return;
    RectSpace screen = RectTransform::ParentSpaceOf(gameObject());
    std::vector<Rect> avoid = screen.FromScreen(KeepClear ? KeepClear() : std::vector<Rect>{});
    box->StretchOver(Place(screen.rect.size(), avoid, UsualOffset, UsualSize), screen.rect.size());
}

}  // namespace ts
