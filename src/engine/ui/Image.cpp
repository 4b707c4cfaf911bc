/*
 * Checks the values set on an image and works out the rects for a straight fill and an aspect fit.
 * Bad input is replaced as it is set, so the rect functions can compute without testing it again.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Log.h"

namespace ts {

// The range depends on the fill method in force, so call SetFillMethod first; changing the method
// later does not check the origin again.
void Image::SetFillOrigin(int origin) {
    int count = fillMethod_ == FillMethod::Radial360 ? 4 : 2;
    if (origin < 0 || origin >= count) {
        Log::Warn("image '{}': fill origin {} is out of range; using 0", name(), origin);
        origin = 0;
    }
    fillOrigin_ = origin;
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : Clamp01(amount); }

namespace {
float SaneLength(float v, const std::string& image, const char* what) {
    if (std::isfinite(v) && v >= 0) return v;
    Log::Warn("image '{}': {} {} is not usable; using 0", image, what, v);
    return 0;
}
}  // namespace

void Image::SetStyle(const ImageStyle& style) {
    style_ = style;
    style_.cornerRadius = SaneLength(style.cornerRadius, name(), "corner radius");
    style_.outlineWidth = SaneLength(style.outlineWidth, name(), "outline width");
    if (!std::isfinite(style.shadowOffset.x) || !std::isfinite(style.shadowOffset.y)) {
        Log::Warn("image '{}': shadow offset is not finite; no shadow", name());
        style_.shadowOffset = {0, 0};
    }
}

Rect Image::FilledRect(Rect r) const {
    if (type_ != Type::Filled) return r;
    if (fillMethod_ == FillMethod::Horizontal) {
        // A rect at x 10, 200 wide, filled 0.25 from the right gives w = 50 and x = 210 - 50 =
        // 160.
        float w = r.width * fillAmount_;
        return {fillOrigin_ == kOriginRight ? r.xMax() - w : r.x, r.y, w, r.height};
    }
    if (fillMethod_ == FillMethod::Vertical) {
        float h = r.height * fillAmount_;
        return {r.x, fillOrigin_ == kOriginTop ? r.yMax() - h : r.y, r.width, h};
    }
    return r;
}

Rect Image::AspectFitted(Rect r, float spriteAspect) const {
    if (!preserveAspect_ || !(spriteAspect > 0) || !std::isfinite(spriteAspect) || r.height <= 0) return r;
    float rectAspect = r.width / r.height;
    // The sprite is wider than the rect, so the width limits it: ratio 2 in 100x100 gives height
    // 50, moved up by 25.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

}  // namespace ts
