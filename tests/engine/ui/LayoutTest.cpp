/*
 * Checks the screen rects that RectTransform works out from anchors, pivot, size delta, position
 * and scale. The nested case runs on several screens: it computes the canvas size in units, builds
 * a chain of objects and compares pixel rects measured from the bottom left. The remaining tests
 * use the fixture's 1080x1920 screen, where one unit is one pixel, and cover scaled parents, the
 * sizing helpers, refused values and rects outside a canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UITestScene.h"

using namespace ts;
using namespace ts::test;

namespace {

struct LayoutCase {
    int screenW, screenH;
    float match;
    float scale;  // the pixels per canvas unit this screen should get
};

// The fixture already brings in the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class NestedLayout : public UITestScene, public ::testing::WithParamInterface<LayoutCase> {};

}  // namespace

// A bottom-half panel inset by 50 units, a corner badge inside it behind an object without a rect,
// and that badge's centred icon at half scale: the rects must follow on any screen shape.
TEST_P(NestedLayout, ChildRectIsParentRectTimesAnchorsPlusOffsets) {
    const LayoutCase& c = GetParam();
    Platform::SetScreenSize(c.screenW, c.screenH);
    canvas->SetMatchWidthOrHeight(c.match);
    const float s = c.scale;
    // Stops here on a mismatch, because all the rects expected below are multiplied by this scale.
    ASSERT_NEAR(canvas->scaleFactor(), s, 1e-4f);
    const float unitsW = c.screenW / s, unitsH = c.screenH / s;

    GameObject& panel = scene.Create("Panel", canvasObject);
    auto& prt = panel.Add<RectTransform>();
    prt.SetAnchors({0, 0}, {1, 0.5f});
    // With stretched anchors the size delta is added to the anchored span, so -100 around a
    // central pivot leaves 50 units free on either side.
    prt.SetSizeDelta({-100, -100});
    GameObject& group = scene.Create("Group", &panel);  // no rect: passes the panel's through
    GameObject& badge = scene.Create("Badge", &group);
    auto& brt = badge.Add<RectTransform>();
    brt.SetAnchors({1, 1}, {1, 1});
    brt.SetPivot({1, 1});
    brt.SetSizeDelta({200, 100});
    brt.SetAnchoredPosition({-10, -10});
    GameObject& icon = Element("Icon", &badge, {0, 0}, {80, 40});
    icon.transform().SetLocalScale({0.5f, 0.5f, 1});

    // On 1080x1920 the panel is 980x860 at (50, 50). The badge's top right corner is then at
    // (1020, 900), which puts the badge at (820, 800) and its centre at (920, 850). The icon,
    // 80x40 at half scale, covers 40x20 from (900, 840).
    ExpectRect(prt.GetScreenRect(), 50 * s, 50 * s, (unitsW - 100) * s, (unitsH / 2 - 100) * s);
    float badgeRight = (unitsW - 50 - 10) * s, badgeTop = (unitsH / 2 - 50 - 10) * s;
    ExpectRect(brt.GetScreenRect(), badgeRight - 200 * s, badgeTop - 100 * s, 200 * s, 100 * s);
    float cx = badgeRight - 100 * s, cy = badgeTop - 50 * s;
    ExpectRect(icon.Get<RectTransform>()->GetScreenRect(), cx - 20 * s, cy - 10 * s, 40 * s, 20 * s);
}

INSTANTIATE_TEST_SUITE_P(Screens, NestedLayout,
                         ::testing::Values(LayoutCase{1080, 1920, 0, 1}, LayoutCase{540, 960, 0.5f, 0.5f},
                                           LayoutCase{1920, 1080, 1, 0.5625f}, LayoutCase{1920, 1080, 0, 1920.f / 1080},
                                           LayoutCase{2160, 960, 0.5f, 1}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             // GoogleTest names may not contain a decimal point, so the match is
                             // written as a percentage. It also keeps the two 1920x1080 cases
                             // apart, since names must be unique.
                             const LayoutCase& c = info.param;
                             return std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + "_match" +
                                    std::to_string(int(c.match * 100));
                         });

TEST_F(UITestScene, ParentScaleMovesAndScalesChildren) {
    GameObject& parent = Element("Parent", nullptr, {0, 0}, {400, 400});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = Element("Child", &parent, {100, 0}, {50, 50});
    // The parent's pivot sits at the screen centre (540, 960); the child is 100 units right of it, doubled.
    ExpectRect(child.Get<RectTransform>()->GetScreenRect(), 540 + 200 - 50, 960 - 50, 100, 100);
}

TEST_F(UITestScene, SizeAndEdgeHelpersHoldAgainstTheParent) {
    GameObject& g = scene.Create("Bar", canvasObject);
    auto& rt = g.Add<RectTransform>();
    rt.SetAnchors({0.25f, 0}, {0.75f, 0});  // half the width
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(rt.rect().width, 300, 1e-3f);
    // The anchors span 540 units, so a width of 300 needs a delta of -240.
    EXPECT_NEAR(rt.sizeDelta().x, 300 - 540, 1e-3f);

    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 120);
    // Sets the horizontal axis and must leave the vertical result of the call before it alone. The
    // rect ends up at (850, 1780).
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 30, 200);
    ExpectRect(rt.GetScreenRect(), 1080 - 30 - 200, 1920 - 20 - 120, 200, 120);
}

TEST_F(UITestScene, NonFiniteLayoutValuesAreRefusedAndNegativeSizesAreEmpty) {
    GameObject& g = Element("E", nullptr, {10, 10}, {100, 100});
    auto& rt = *g.Get<RectTransform>();
    rt.SetAnchoredPosition({std::nanf(""), 0});
    // One bad component refuses the whole vector, so the 5 is not taken either.
    rt.SetSizeDelta({INFINITY, 5});
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{10, 10}));
    EXPECT_EQ(rt.sizeDelta(), (Vec2{100, 100}));
    // A negative delta is finite and accepted, as stretched rects need it; the resulting size is
    // what stops at zero.
    rt.SetSizeDelta({-300, 100});
    EXPECT_EQ(rt.GetScreenRect().width, 0);
}

TEST_F(UITestScene, OutsideAnyCanvasTheScreenIsTheParent) {
    GameObject& loose = scene.Create("Loose");
    auto& rt = loose.Add<RectTransform>();
    rt.StretchToParent();
    ExpectRect(rt.GetScreenRect(), 0, 0, 1080, 1920);
}
