/*
 * Works out how many screen pixels one canvas unit covers and the rectangle the canvas then spans.
 * FitScale gives the scale from the screen or a constant, AppliedUserScale limits the user's
 * enlargement so enough units remain, and ScaleFactorFor multiplies the two. Setters ignore
 * unusable values with a warning and keep the old one, so the calculations can divide by the
 * stored settings.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"

namespace ts {

namespace {
// Far beyond any real screen, yet keeps sizes and font scales finite when the input is absurd.
constexpr float kMinScale = 1e-3f;
constexpr float kMaxScale = 1e3f;

// Zero, negative, infinite or NaN sides become 1, which keeps the logarithms and divisions finite.
float SaneSide(float v) { return std::isfinite(v) && v >= 1.f ? v : 1.f; }
}  // namespace

void Canvas::OnAttach() { UISystem::Of(scene()).Register(*this); }

void Canvas::SetReferenceResolution(Vec2 r) {
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && r.x > 0 && r.y > 0)) {
        Log::Warn("canvas '{}': reference resolution {}x{} is not usable; keeping {}x{}", name(), r.x, r.y,
                  reference_.x, reference_.y);
        return;
    }
    reference_ = r;
}

void Canvas::SetMatchWidthOrHeight(float m) {
    if (!std::isfinite(m)) {
        Log::Warn("canvas '{}': match value is not a number; keeping {}", name(), match_);
        return;
    }
    match_ = Clamp01(m);
}

void Canvas::SetConstantPixelScale(float s) {
    if (!(std::isfinite(s) && s > 0)) {
        Log::Warn("canvas '{}': pixel scale {} is not usable; keeping {}", name(), s, constantScale_);
        return;
    }
    constantScale_ = s;
}

void Canvas::SetUserScale(float s) {
    if (!(std::isfinite(s) && s >= 0.5f && s <= 2.f)) {
        Log::Warn("canvas '{}': UI scale {} is outside 0.5..2; keeping {}", name(), s, userScale_);
        return;
    }
    userScale_ = s;
}

// Zero is accepted and means no limit on that axis.
void Canvas::SetMinimumUnits(Vec2 units) {
    if (!(std::isfinite(units.x) && std::isfinite(units.y) && units.x >= 0 && units.y >= 0)) {
        Log::Warn("canvas '{}': minimum units {}x{} are not usable; ignored", name(), units.x, units.y);
        return;
    }
    minUnits_ = units;
}

float Canvas::AppliedUserScale(float screenWidth, float screenHeight) const {
    // Shrinking leaves more units on screen, so scales up to 1 need no cap.
    if (userScale_ <= 1.f) return userScale_;
    float base = FitScale(screenWidth, screenHeight);
    float cap = userScale_;
    // On a 1280 wide screen at base 1 with a minimum of 800 units, the cap is 1.6, so a user scale
    // of 2 is cut to 1.6.
    if (minUnits_.x > 0) cap = std::min(cap, SaneSide(screenWidth) / base / minUnits_.x);
    if (minUnits_.y > 0) cap = std::min(cap, SaneSide(screenHeight) / base / minUnits_.y);
    // The cap never goes below 1: a screen already short of units loses the enlargement but is not
    // shrunk.
    return std::isfinite(cap) ? std::max(1.f, cap) : 1.f;
}

float Canvas::FitScale(float screenWidth, float screenHeight) const {
    float scale = constantScale_;
    if (scaleMode_ == ScaleMode::ScaleWithScreenSize) {
        // Blending the logarithms keeps a 2x wider and 2x shorter screen at scale 1 when matching halfway.
        double logW = std::log2(double(SaneSide(screenWidth)) / reference_.x);
        double logH = std::log2(double(SaneSide(screenHeight)) / reference_.y);
        // Match 0 follows the width and 1 the height. A screen twice the reference width at equal
        // height gives 2 at match 0, 1 at match 1, and about 1.41 halfway.
        scale = float(std::exp2(logW + (logH - logW) * match_));
    }
    if (!std::isfinite(scale)) return 1.f;
    return Clamp(scale, kMinScale, kMaxScale);
}

float Canvas::ScaleFactorFor(float screenWidth, float screenHeight) const {
    float scale = FitScale(screenWidth, screenHeight) * AppliedUserScale(screenWidth, screenHeight);
    if (!std::isfinite(scale)) return 1.f;
    return Clamp(scale, kMinScale, kMaxScale);
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(float(Platform::screenWidth()), float(Platform::screenHeight()));
}

RectSpace Canvas::Space() const {
    float w = SaneSide(float(Platform::screenWidth())), h = SaneSide(float(Platform::screenHeight()));
    float s = ScaleFactorFor(w, h);
    // Converts pixels to units: 2560x1440 at scale 2 gives a 1280x720 rectangle.
    return RectSpace{Rect{0, 0, w / s, h / s}, Vec2{0, 0}, Vec2{s, s}};
}

Canvas& Canvas::rootCanvas() {
    // Climbs to the top instead of stopping at the first canvas found, so the outermost one wins;
    // parents without a canvas are passed over.
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().Get<Canvas>()) root = c;
    return *root;
}

bool Canvas::isRootCanvas() { return &rootCanvas() == this; }

}  // namespace ts
