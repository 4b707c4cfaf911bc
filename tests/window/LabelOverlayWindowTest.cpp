#include <filesystem>

#include "engine/app/App.h"
#include "engine/app/ImGuiLayer.h"
#include "engine/render/TextLabel3D.h"
#include "window/WindowFixture.h"

using namespace ts;
using namespace ts::testing;

namespace {
// How many pixels of a box around (x, y) (bottom-left origin) differ from the background.
int Changed(const Bitmap& img, Vec2 at, int half, Color background) {
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx)
            if (!Near(PixelAt(img, at.x + static_cast<float>(dx), at.y + static_cast<float>(dy)), background, 0.2f)) ++n;
    return n;
}
}  // namespace

TEST_F(WindowTest, NameTagsAreDrawnWhereTheirAnchorProjects) {
    for (const char* font : {ImGuiLayer::kFontPath, "/nonexistent/font.ttf"}) {
        SCOPED_TRACE(font);
        auto imgui = ImGuiLayer::Create(window(), font);
        ASSERT_TRUE(imgui);
        EXPECT_EQ(imgui->usingFallbackFont(), std::string(font) != ImGuiLayer::kFontPath);
        Camera& cam = AddCameraAndLight({0, 0, 0.3f, 1});
        GameObject& doll = scene().Create("Doll");
        doll.transform().SetPosition({-1, 0, 2});
        auto& tag = doll.Add<TextLabel3D>();
        tag.text = "WWWW";
        tag.fontSize = 24;
        tag.color = {1, 1, 0, 1};

        std::string shot = (std::filesystem::temp_directory_path() / ("ts_label_test_" + std::to_string(::getpid()) + ".png")).string();
        WindowedRun run;
        run.imgui = imgui.get();
        // ImGui settles its first frame; the label shows from then on.
        App::WindowedFrame(scene(), window(), 1.f / 60.f, run);
        App::TakeScreenshot(shot);
        App::WindowedFrame(scene(), window(), 1.f / 60.f, run);
        Bitmap img = Bitmap::DecodeFile(shot);
        std::filesystem::remove(shot);
        ASSERT_FALSE(img.empty());
        Vec3 at = cam.WorldToScreenPoint(tag.anchor());
        EXPECT_GT(Changed(img, {at.x, at.y}, 8, {0, 0, 0.3f}), 10);
        // Far from the label the background is untouched.
        EXPECT_EQ(Changed(img, {at.x + 60, at.y}, 6, {0, 0, 0.3f}), 0);

        // A picture made off the window, at another size, shows the label too, where it projects there.
        constexpr int kW = 200, kH = 130;
        Bitmap picture = App::RenderToBitmap(scene(), kW, kH);
        ASSERT_EQ(picture.width, kW);
        int savedW = Platform::screenWidth(), savedH = Platform::screenHeight();
        Platform::SetScreenSize(kW, kH);
        Vec3 there = cam.WorldToScreenPoint(tag.anchor());
        Platform::SetScreenSize(savedW, savedH);
        EXPECT_GT(Changed(picture, {there.x, there.y}, 8, {0, 0, 0.3f}), 10);
        EXPECT_EQ(Changed(picture, {there.x + 60, there.y}, 6, {0, 0, 0.3f}), 0);
        imgui.reset();
        scene_ = std::make_unique<Scene>();
    }
}
