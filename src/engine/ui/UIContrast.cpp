#include "engine/ui/UIContrast.h"

#include <algorithm>
#include <cmath>

namespace ts {

namespace {
constexpr float kLight = 0.45f;  // luma above which text is light text
Color Towards(Color c, float to, float k) {
    return {c.r + (to - c.r) * k, c.g + (to - c.g) * k, c.b + (to - c.b) * k, c.a};
}
}  // namespace

Color UIContrast::Text(Color c) {
    if (!high_) return c;
    // Half way to white or black keeps the hue that tells cash from gems from blood.
    return Luma(c) >= kLight ? Towards(c, 1.f, 0.5f) : Towards(c, 0.f, 0.6f);
}

float UIContrast::TextRim(Color text, float fontPoints) {
    if (!high_ || Luma(text) < kLight) return 0;
    return std::max(1.f, fontPoints * 0.07f);
}

Color UIContrast::RimFor(Color text) { return {0.f, 0.f, 0.f, text.a}; }

float UIContrast::PanelAlpha(float alpha) {
    if (!high_ || alpha <= 0 || alpha >= 1) return alpha;
    return std::sqrt(alpha);
}

float UIContrast::PanelOutline(float points) { return high_ ? std::max(points, 2.5f) : points; }

Color UIContrast::PanelOutlineColor(Color c) { return high_ ? Color{1.f, 1.f, 1.f, std::max(c.a, 0.9f)} : c; }

}  // namespace ts
