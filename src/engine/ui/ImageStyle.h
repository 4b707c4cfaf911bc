#pragma once
#include "engine/core/Math.h"

namespace ts {

// How a panel is shaped and set off from what lies behind it. Lengths are canvas units, so a style looks
// the same on every screen; the shadow offset is y-up like the layout (negative y drops it below).
struct ImageStyle {
    float cornerRadius = 0;         // clamped to half the shorter side when drawn; large values give pills
    float outlineWidth = 0;         // 0 draws no outline
    Color outlineColor{0, 0, 0, 1};
    Vec2 shadowOffset{0, 0};        // the shadow is drawn only when this is non-zero
    Color shadowColor{0, 0, 0, 0.35f};
};

}  // namespace ts
