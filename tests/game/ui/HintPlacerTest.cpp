#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/ui/HintPlacer.h"

namespace ts {
namespace {

using Slot = HintPlacer::Slot;

// Canvas units as the HUD has them: a portrait phone is 1080 x 1920, a 16:9 landscape screen 1920 x 1080.
const Vec2 kPortrait{1080, 1920}, kLandscape{1920, 1080};
// The avatar in the middle of the screen, as the town camera keeps it.
Rect AvatarAt(Vec2 canvas) { return {canvas.x * 0.5f - 50, canvas.y * 0.5f - 40, 100, 220}; }

TEST(HintPlacer, MovesAsideFromTheAvatarAndItsGoal) {
    struct Case {
        const char* what;
        Vec2 canvas;
        std::vector<Rect> avoid;
        Slot current;
    };
    const Case cases[] = {
        {"portrait, the avatar in the middle", kPortrait, {AvatarAt(kPortrait)}, Slot::Top},
        {"portrait, the goal plate high up", kPortrait, {AvatarAt(kPortrait), {300, 1250, 300, 260}}, Slot::Top},
        {"landscape, the avatar in the middle", kLandscape, {AvatarAt(kLandscape)}, Slot::Top},
        {"landscape, the goal on the left", kLandscape, {AvatarAt(kLandscape), {200, 400, 400, 300}}, Slot::Top},
        {"landscape, the goal on the right", kLandscape, {AvatarAt(kLandscape), {1300, 400, 400, 300}}, Slot::Left},
        {"a tall narrow window", {600, 2400}, {AvatarAt({600, 2400})}, Slot::Top},
    };
    for (const Case& c : cases) {
        Slot s = HintPlacer::Choose(c.canvas, c.avoid, c.current);
        Rect box = HintPlacer::Place(c.canvas, s);
        for (const Rect& r : c.avoid) EXPECT_FALSE(box.Overlaps(r)) << c.what;
    }
}

TEST(HintPlacer, StaysWhereItIsWhileThatIsClear) {
    // Bottom is clear of the avatar, though Top would be too: the box does not hop back.
    EXPECT_EQ(HintPlacer::Choose(kPortrait, {AvatarAt(kPortrait)}, Slot::Bottom), Slot::Bottom);
    EXPECT_EQ(HintPlacer::Choose(kPortrait, {}, Slot::Top), Slot::Top);
    // A side place offered only on a wide screen is given up on a portrait one.
    EXPECT_NE(HintPlacer::Choose(kPortrait, {}, Slot::Left), Slot::Left);
}

TEST(HintPlacer, CoversTheLeastWhenNothingIsClear) {
    // The whole canvas to keep clear: some place is still chosen, inside the screen.
    Vec2 canvas = kLandscape;
    Slot s = HintPlacer::Choose(canvas, {{0, 0, canvas.x, canvas.y}}, Slot::Top);
    EXPECT_NE(s, Slot::Count);
    // Everything below 700 to keep clear: the top covers the least of it.
    EXPECT_EQ(HintPlacer::Choose(canvas, {{0, 0, canvas.x, 700}}, Slot::Bottom), Slot::Top);
}

TEST(HintPlacer, EveryPlaceFitsOnAnyScreen) {
    const Vec2 screens[] = {kPortrait, kLandscape, {3600, 560}, {420, 2600}, {200, 200}, {1, 1}, {0, 0}, {-5, 40}};
    for (Vec2 canvas : screens)
        for (int i = 0; i < static_cast<int>(Slot::Count); ++i) {
            Rect r = HintPlacer::Place(canvas, static_cast<Slot>(i));
            float w = std::max(canvas.x, 1.f), h = std::max(canvas.y, 1.f);
            EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height));
            EXPECT_GE(r.xMin(), -0.01f) << canvas.x << "x" << canvas.y << " slot " << i;
            EXPECT_GE(r.yMin(), -0.01f) << canvas.x << "x" << canvas.y << " slot " << i;
            EXPECT_LE(r.xMax(), w + 0.01f) << canvas.x << "x" << canvas.y << " slot " << i;
            EXPECT_LE(r.yMax(), h + 0.01f) << canvas.x << "x" << canvas.y << " slot " << i;
            EXPECT_GT(r.width, 0.f);
        }
}

}  // namespace
}  // namespace ts
