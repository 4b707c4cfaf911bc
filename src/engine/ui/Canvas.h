#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectSpace.h"

namespace ts {

// The root of a UI tree. It covers the whole screen; its children are laid out in reference units that
// scaleFactor() turns into pixels, so a layout made for one resolution fits every screen.
class Canvas : public Behaviour {
public:
    enum class ScaleMode {
        ConstantPixelSize,   // one unit is constantPixelScale pixels
        ScaleWithScreenSize  // units follow the screen against the reference resolution
    };

    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode m) { scaleMode_ = m; }
    Vec2 referenceResolution() const { return reference_; }
    // Both sides must be positive and finite; anything else is refused with a warning.
    void SetReferenceResolution(Vec2 r);
    // 0 follows the width, 1 the height, in between a blend on a logarithmic scale.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);
    float constantPixelScale() const { return constantScale_; }
    void SetConstantPixelScale(float s);
    // The player's own size for the UI on top of the screen fit (1 = as laid out); 0.5 to 2, others refused.
    float userScale() const { return userScale_; }
    void SetUserScale(float s);
    // A user scale above 1 grows the UI only while the screen keeps at least this many units on each side,
    // so a layout made for that much room still fits; below 1 it always applies. Unlimited unless set.
    Vec2 minimumUnits() const { return minUnits_; }
    void SetMinimumUnits(Vec2 units);
    // The user scale as applied on a screen of this size.
    float AppliedUserScale(float screenWidth, float screenHeight) const;
    // Higher draws on top and takes hits first.
    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // Pixels per canvas unit on a screen of the given size; always finite and positive.
    float ScaleFactorFor(float screenWidth, float screenHeight) const;
    // The whole screen as the canvas's children see it.
    RectSpace Space() const;
    // The canvas at the top of the UI tree this one belongs to (itself when it is not nested).
    Canvas& rootCanvas();
    bool isRootCanvas();

protected:
    void OnAttach() override;

private:
    // Pixels per unit from the screen fit alone, before the user scale.
    float FitScale(float screenWidth, float screenHeight) const;

    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1080, 1920};
    float match_ = 0;
    float constantScale_ = 1;
    float userScale_ = 1;
    Vec2 minUnits_{0, 0};
    int sortOrder_ = 0;
};

}  // namespace ts
