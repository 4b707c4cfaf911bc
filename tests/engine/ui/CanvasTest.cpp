/*
 * Checks how the canvas turns a screen size into a scale factor, against the fixture's reference
 * layout of 1080x1920 units. Most checks set a screen size, change one canvas setting and read
 * back the scale or the canvas rect. The rest push unusable numbers in and expect a finite result
 * or the previous setting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UITestScene.h"

using namespace ts;
using namespace ts::test;

TEST_F(UITestScene, MatchingBlendsWidthAndHeightOnALogScale) {
    Platform::SetScreenSize(1920, 1080);  // a landscape screen for a portrait layout
    canvas->SetMatchWidthOrHeight(0);
    EXPECT_NEAR(canvas->scaleFactor(), 1920.f / 1080, 1e-4f);
    canvas->SetMatchWidthOrHeight(1);
    EXPECT_NEAR(canvas->scaleFactor(), 1080.f / 1920, 1e-4f);
    // The width ratio is 1.778 and the height ratio 0.5625. Their product is 1, so halfway on the
    // log scale gives 1, where a plain average would give about 1.17.
    canvas->SetMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(canvas->scaleFactor(), 1.f, 1e-4f);  // the geometric mean, not the average
    canvas->SetMatchWidthOrHeight(7);                // clamped
    EXPECT_NEAR(canvas->matchWidthOrHeight(), 1.f, 0);

    canvas->SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    canvas->SetConstantPixelScale(2);
    EXPECT_EQ(canvas->scaleFactor(), 2.f);
}

TEST_F(UITestScene, WildScreenSizesGiveAFinitePositiveScale) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    struct Size { float w, h; };
    for (float match : {0.f, 0.5f, 1.f}) {
        canvas->SetMatchWidthOrHeight(match);
        for (Size sz : {Size{0, 0}, Size{-5, -100}, Size{1, 100000}, Size{100000, 1}, Size{1e30f, 1e-30f},
                        Size{inf, inf}, Size{nan, 720}, Size{-inf, nan}}) {
            // Passing the size as floats lets infinity and NaN in, which the integer screen size
            // of the platform cannot carry.
            float s = canvas->ScaleFactorFor(sz.w, sz.h);
            EXPECT_TRUE(std::isfinite(s) && s > 0) << sz.w << "x" << sz.h << " match " << match << " -> " << s;
        }
        for (Size sz : {Size{0, 0}, Size{-5, 30}, Size{1, 100000}}) {
            Platform::SetScreenSize(int(sz.w), int(sz.h));
            RectSpace space = canvas->Space();
            EXPECT_TRUE(std::isfinite(space.rect.width) && space.rect.width > 0);
            EXPECT_TRUE(std::isfinite(space.rect.height) && space.rect.height > 0);
        }
    }
}

TEST_F(UITestScene, UnusableReferenceResolutionIsRefused) {
    canvas->SetReferenceResolution({0, 1920});
    canvas->SetReferenceResolution({std::nanf(""), 10});
    // Both signs are flipped here, so a check of the aspect ratio alone would let this pair
    // through.
    canvas->SetReferenceResolution({-1080, -1920});
    EXPECT_EQ(canvas->referenceResolution(), (Vec2{1080, 1920}));
}

TEST_F(UITestScene, TheUserScaleGrowsTheUIWhileTheScreenKeepsItsMinimumUnits) {
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetMinimumUnits({800, 800});
    struct Case {
        int w, h;
        float user, applied;
    } cases[] = {
        {1080, 1920, 0.8f, 0.8f},   // smaller always applies
        {1080, 1920, 1.2f, 1.2f},   // 900 units wide: room enough
        {1080, 1920, 1.5f, 1.35f},  // stops where the width is down to 800 units
        {1920, 1080, 1.5f, 1.35f},  // the same on its side
        {1024, 768, 1.5f, 1.5f},    // a squarer screen has room for all of it
    };
    // On 1080x1920 the base scale is 1, so the cap is 1080 / 800 = 1.35. On 1024x768 the base
    // scale is about 0.616, which leaves 1247 units on the short side and still 831 after growing
    // by 1.5.
    for (const Case& c : cases) {
        Platform::SetScreenSize(c.w, c.h);
        canvas->SetUserScale(c.user);
        EXPECT_NEAR(canvas->AppliedUserScale(float(c.w), float(c.h)), c.applied, 1e-3f) << c.w << "x" << c.h << " " << c.user;
        Rect units = canvas->Space().rect;
        EXPECT_GE(std::min(units.width, units.height), c.user > 1 ? 800.f - 0.5f : 0.f);
    }
    // Out of range or not a number: refused, the last good value stays.
    canvas->SetUserScale(1.1f);
    // Unlike the match value, a user scale of 7 is refused rather than clamped. Setting 1.1 first
    // tells a kept value apart from a reset to 1.
    for (float bad : {0.f, 7.f, std::nanf("")}) canvas->SetUserScale(bad);
    EXPECT_FLOAT_EQ(canvas->userScale(), 1.1f);
}
