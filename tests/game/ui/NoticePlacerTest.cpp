#include <gtest/gtest.h>

#include <vector>

#include "game/ui/NoticePlacer.h"

namespace ts {
namespace {

// The notice as the HUD has it, a little above the middle of the screen.
const Vec2 kOffset{0, 120}, kSize{860, 460};

// A screen's title near the top and its rows of buttons at the bottom, in the middle column, canvas units.
std::vector<Rect> TitleAndButtons(Vec2 canvas, float columnHalfWidth) {
    float x = canvas.x * 0.5f - columnHalfWidth, w = 2 * columnHalfWidth;
    return {{x, canvas.y - 392, w, 110}, {x, 40, w, 430}};
}

TEST(NoticePlacer, KeepsClearOfTheScreenUnderItWhereverThereIsRoom) {
    struct Case {
        const char* what;
        Vec2 canvas;
        std::vector<Rect> avoid;
        bool usual;  // stays in its usual place
    };
    std::vector<Rect> portraitWithPanel = TitleAndButtons({1080, 1920}, 480);
    portraitWithPanel.push_back({90, 740, 900, 360});  // a panel of the screen's own in the middle
    const Case cases[] = {
        {"nothing to keep clear", {1920, 1080}, {}, true},
        {"portrait, title and buttons clear of it", {1080, 1920}, TitleAndButtons({1080, 1920}, 480), true},
        {"16:9 landscape: beside them", {1920, 1080}, TitleAndButtons({1920, 1080}, 480), false},
        {"4:3 landscape: beside them, narrower", {1662, 1247}, TitleAndButtons({1662, 1247}, 480), false},
        {"portrait with a middle panel: above it", {1080, 1920}, portraitWithPanel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rect box = NoticePlacer::Place(c.canvas, c.avoid, kOffset, kSize);
        EXPECT_TRUE(box.xMin() >= 0 && box.yMin() >= 0 && box.xMax() <= c.canvas.x && box.yMax() <= c.canvas.y);
        for (const Rect& r : c.avoid) EXPECT_FALSE(box.Overlaps(r));
        Vec2 usualCentre{c.canvas.x * 0.5f + kOffset.x, c.canvas.y * 0.5f + kOffset.y};
        EXPECT_EQ(box.center() == usualCentre && box.size() == kSize, c.usual);
        // Wide enough for the title, tall enough for a title and two lines.
        EXPECT_GE(box.width, 280.f);
        EXPECT_GE(box.height, 300.f);
    }
    // A screen too small to keep apart: the notice stays where it always is rather than shrink to nothing.
    Rect box = NoticePlacer::Place({800, 800}, TitleAndButtons({800, 800}, 390), kOffset, kSize);
    EXPECT_EQ(box.size(), (Vec2{800, 460}));
}

}  // namespace
}  // namespace ts
