// Text layout, panel outlines and the draw list the UI renderer builds, without a GPU: ImGui builds its
// draw lists on the CPU.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIIcons.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIShapes.h"
#include "engine/ui/UITextLayout.h"

using namespace ts;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// An ImGui context with the built-in font and a 400x300 display, one frame open.
class ImGuiFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {400, 300};
        io.DeltaTime = 1.f / 60.f;
        font = io.Fonts->AddFontDefault();
        unsigned char* pixels;
        int w, h;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
        Platform::SetScreenSize(400, 300);
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
        Platform::Reset();
        UIIcons::Clear();
    }
    std::string Line(std::string_view text, const UITextLine& l) {
        return std::string(text.substr(l.begin, l.end - l.begin));
    }
    ImFont* font = nullptr;
};

TEST_F(ImGuiFrame, LinesBreakAtNewlinesAndWrapBetweenWords) {
    float size = 13;
    float word = UITextLayout::Width(*font, size, "alpha");
    struct Case {
        std::string text;
        float wrap;
        std::vector<std::string> lines;
    };
    std::vector<Case> cases = {
        {"", 0, {}},
        {"alpha beta", 0, {"alpha beta"}},
        {"alpha\nbeta\n", 0, {"alpha", "beta", ""}},
        {"alpha beta gamma", word * 1.5f, {"alpha", "beta", "gamma"}},
        {"alpha beta", word * 3.f, {"alpha beta"}},
        {"alpha    beta", word * 1.2f, {"alpha", "beta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto lines = UITextLayout::Lines(*font, size, c.text, c.wrap);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(Line(c.text, lines[i]), c.lines[i]);
            if (c.wrap > 0) {
                EXPECT_LE(lines[i].width, c.wrap);
            }
        }
    }
    // Trailing blanks do not count towards the width alignment uses.
    auto padded = UITextLayout::Lines(*font, size, "alpha   ", 0);
    EXPECT_FLOAT_EQ(padded[0].width, word);
}

TEST_F(ImGuiFrame, AWordWiderThanTheLineIsSplitAndNeverLoops) {
    std::string text = "abcdefghijklmnop";
    float size = 13;
    float wrap = UITextLayout::Width(*font, size, "abcd");
    auto lines = UITextLayout::Lines(*font, size, text, wrap);
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_LE(l.width, wrap);
        joined += Line(text, l);
    }
    EXPECT_EQ(joined, text);
    EXPECT_GE(lines.size(), 4u);
    // Narrower than any character: one character a line, and the loop ends.
    auto tiny = UITextLayout::Lines(*font, size, "abc", 0.5f);
    EXPECT_EQ(tiny.size(), 3u);
}

TEST(UIShapesTest, BoundaryFollowsBoxCornersAndRoundedCorners) {
    ImVec2 min{0, 0}, max{200, 100};
    struct Case {
        float radius, angle;
        ImVec2 expect;
    };
    float diag = std::atan2(50.f, 100.f);
    Case cases[] = {
        {0, 0, {200, 50}},                  // right edge
        {0, kPi * 0.5f, {100, 100}},        // straight down on screen
        {0, kPi, {0, 50}},
        {0, -kPi * 0.5f, {100, 0}},
        {0, diag, {200, 100}},              // the box corner itself
        {50, 0, {200, 50}},                 // the tip of a pill's round end
        {50, -kPi * 0.5f, {100, 0}},        // a pill's flat side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.radius) + " " + std::to_string(c.angle));
        ImVec2 p = UIShapes::BoundaryPoint(min, max, c.radius, c.angle);
        EXPECT_NEAR(p.x, c.expect.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expect.y, 1e-3f);
    }
    // Towards a rounded corner the ray stops on the corner's arc, short of the box corner.
    ImVec2 p = UIShapes::BoundaryPoint(min, max, 20, diag);
    EXPECT_NEAR(std::hypot(p.x - 180, p.y - 80), 20, 1e-2f);
    EXPECT_NEAR(std::atan2(p.y - 50, p.x - 100), diag, 1e-4f);
    EXPECT_LT(p.x, 200);
    EXPECT_FLOAT_EQ(UIShapes::FitRadius(min, max, 500), 50);
    EXPECT_FLOAT_EQ(UIShapes::FitRadius(min, max, -3), 0);
}

TEST_F(ImGuiFrame, PieCoversOnlyItsSweep) {
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    int before = list->VtxBuffer.Size;
    // A quarter from the top, clockwise: the upper-right quarter of the square.
    UIShapes::Pie(list, {0, 0}, {100, 100}, 0, -kPi * 0.5f, kPi * 0.5f, IM_COL32_WHITE);
    ASSERT_GT(list->VtxBuffer.Size, before + 2);
    for (int i = before; i < list->VtxBuffer.Size; ++i) {
        ImVec2 p = list->VtxBuffer[i].pos;
        EXPECT_GE(p.x, 50 - 1e-3f);
        EXPECT_LE(p.y, 50 + 1e-3f);
    }
    // The box corner is one of the outline's points, so the square's edges stay straight.
    bool corner = false;
    for (int i = before; i < list->VtxBuffer.Size; ++i)
        corner |= std::fabs(list->VtxBuffer[i].pos.x - 100) < 1e-3f && std::fabs(list->VtxBuffer[i].pos.y) < 1e-3f;
    EXPECT_TRUE(corner);
    int after = list->VtxBuffer.Size;
    UIShapes::Pie(list, {0, 0}, {100, 100}, 0, 0, 0, IM_COL32_WHITE);
    EXPECT_EQ(list->VtxBuffer.Size, after);
}

TEST_F(ImGuiFrame, RendererSkipsInactiveObjectsAndFallsBackForUnknownSprites) {
    Scene scene;
    GameObject& root = scene.Create("Canvas");
    root.Add<Canvas>().SetReferenceResolution({400, 300});
    auto element = [&](const std::string& name) -> GameObject& {
        GameObject& g = scene.Create(name, &root);
        g.Add<RectTransform>().SetSizeDelta({100, 50});
        return g;
    };
    Image& hidden = element("Hidden").Add<Image>();
    hidden.gameObject().SetActive(false);
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    UIScreenMap map{300, 1, 1};
    UIRenderer::Draw(scene, list, font, map);
    EXPECT_EQ(list->VtxBuffer.Size, 0);

    // An unknown sprite still shows its tinted panel, where the layout put it (y flipped).
    Image& unknown = element("Unknown").Add<Image>();
    unknown.SetSprite("no-such-sprite");
    unknown.SetColor({1, 0, 0, 1});
    UIRenderer::Draw(scene, list, font, map);
    ASSERT_EQ(list->VtxBuffer.Size, 4);
    for (const ImDrawVert& v : list->VtxBuffer) {
        EXPECT_TRUE(v.pos.x == 150 || v.pos.x == 250);
        EXPECT_TRUE(v.pos.y == 125 || v.pos.y == 175);
        EXPECT_EQ(v.col, IM_COL32(255, 0, 0, 255));
    }
}

TEST(UIIconsTest, RegistryRefusesBadEntriesAndKeepsItsOwnTick) {
    UIIcons::Register("broken", nullptr);
    EXPECT_EQ(UIIcons::Find("broken"), nullptr);
    UIIcons::Register("wide", [](ImDrawList*, const IconRect&, Color) {}, std::nanf(""));
    ASSERT_NE(UIIcons::Find("wide"), nullptr);
    EXPECT_FLOAT_EQ(UIIcons::Find("wide")->aspect, 1.f);
    UIIcons::RegisterTexture("none", nullptr);
    EXPECT_EQ(UIIcons::Find("none"), nullptr);
    UIIcons::Clear();
    EXPECT_EQ(UIIcons::Find("wide"), nullptr);
    EXPECT_NE(UIIcons::Find(UIIcons::kCheckMark), nullptr);
}

TEST(ImageStyleTest, UnusableLengthsBecomeZero) {
    Scene scene;
    Image& img = scene.Create("I").Add<Image>();
    ImageStyle s;
    s.cornerRadius = -4;
    s.outlineWidth = std::nanf("");
    s.shadowOffset = {INFINITY, 2};
    img.SetStyle(s);
    EXPECT_EQ(img.style().cornerRadius, 0);
    EXPECT_EQ(img.style().outlineWidth, 0);
    EXPECT_EQ(img.style().shadowOffset.x, 0);
    EXPECT_EQ(img.style().shadowOffset.y, 0);
}

}  // namespace
