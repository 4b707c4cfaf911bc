#include <gtest/gtest.h>

#include "engine/ui/IconBitmap.h"

namespace ts {
namespace {

TEST(IconBitmap, FillsTheShapesWithSoftEdgesOverASeeThroughGround) {
    // A red disc in the middle of a 64-pixel square, on a see-through green ground.
    auto disc = [](ImDrawList* l, const IconRect& r, Color) {
        l->AddCircleFilled(r.center(), r.width() * 0.25f, IM_COL32(255, 0, 0, 255), 32);
    };
    Bitmap b = IconBitmap::Draw(disc, 64, {0, 1, 0, 0});
    ASSERT_EQ(b.width, 64);
    ASSERT_EQ(b.height, 64);
    Color middle = b.GetPixel(32, 32);
    EXPECT_NEAR(middle.r, 1.f, 0.01f);
    EXPECT_NEAR(middle.g, 0.f, 0.01f);
    EXPECT_NEAR(middle.a, 1.f, 0.01f);
    // Well outside the disc the ground shows, untouched and see-through.
    Color corner = b.GetPixel(2, 2);
    EXPECT_NEAR(corner.a, 0.f, 0.01f);
    EXPECT_NEAR(corner.g, 1.f, 0.01f);
    // The edge (radius 16) fades rather than steps: some pixel along a row is neither empty nor full.
    bool soft = false;
    for (int x = 40; x < 56; ++x) {
        float a = b.GetPixel(x, 32).a;
        soft |= a > 0.05f && a < 0.95f;
    }
    EXPECT_TRUE(soft);
    // The picture is the right way up: a shape drawn at the top lands in the top rows.
    auto bar = [](ImDrawList* l, const IconRect& r, Color) {
        l->AddRectFilled(r.min, r.At(1, 0.25f), IM_COL32(255, 255, 255, 255));
    };
    Bitmap top = IconBitmap::Draw(bar, 32);
    EXPECT_GT(top.GetPixel(16, 2).a, 0.99f);
    EXPECT_LT(top.GetPixel(16, 29).a, 0.01f);
}

TEST(IconBitmap, HalfSeeThroughShapesBlendOverWhatIsBelow) {
    auto layers = [](ImDrawList* l, const IconRect& r, Color) {
        l->AddRectFilled(r.min, r.max, IM_COL32(0, 0, 255, 255));
        l->AddRectFilled(r.min, r.max, IM_COL32(255, 0, 0, 128));
    };
    Color c = IconBitmap::Draw(layers, 16).GetPixel(8, 8);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    EXPECT_NEAR(c.a, 1.f, 0.01f);
}

TEST(IconBitmap, RefusesWhatItCannotDraw) {
    auto dot = [](ImDrawList* l, const IconRect& r, Color) { l->AddCircleFilled(r.center(), 2, IM_COL32_WHITE); };
    EXPECT_TRUE(IconBitmap::Draw(dot, 0).empty());
    EXPECT_TRUE(IconBitmap::Draw(dot, -5).empty());
    EXPECT_TRUE(IconBitmap::Draw(dot, IconBitmap::kMaxSide + 1).empty());
    EXPECT_TRUE(IconBitmap::Draw({}, 32).empty());
}

}  // namespace
}  // namespace ts
