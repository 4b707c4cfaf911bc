#pragma once
// The high-contrast look: light text turns whiter on a thick dark rim, dark text darker, see-through panels
// more solid and outlined in white. Applied as the UI is drawn, so switching it shows on the next frame.
#include "engine/core/Math.h"

namespace ts {

class UIContrast {
public:
    static bool high() { return high_; }
    static void SetHigh(bool on) { high_ = on; }

    // A text colour as drawn.
    static Color Text(Color c);
    // The dark rim round light text, in points, for text of this size; 0 when none is added.
    static float TextRim(Color text, float fontPoints);
    static Color RimFor(Color text);
    // The alpha a panel's fill is drawn with: a see-through backing hides more of the world behind it.
    static float PanelAlpha(float alpha);
    // The outline a panel gets when it has none or a faint one, in points.
    static float PanelOutline(float points);
    static Color PanelOutlineColor(Color c);

private:
    static float Luma(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
    static inline bool high_ = false;
};

}  // namespace ts
