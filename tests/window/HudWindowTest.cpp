// The real HUD drawn on a phone-shaped portrait picture and a landscape one: the cash counter must be on
// the screen, its coin and its number both visible.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "content/HudBuilder.h"
#include "engine/app/App.h"
#include "engine/app/ImGuiLayer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIIcons.h"
#include "game/ui/UIController.h"
#include "window/WindowFixture.h"

using namespace ts;
using namespace ts::testing;

namespace {

constexpr Color kSky{0.2f, 0.45f, 0.8f, 1};

bool Golden(Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }

class HudWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        imgui = ImGuiLayer::Create(window());
        if (!imgui) GTEST_SKIP() << "ImGui did not start";
        AddCameraAndLight(kSky);
        hud = BuildHud(scene());
        hud.ui->CoinsText->SetText("123,456");
    }
    void TearDown() override {
        WindowTest::TearDown();
        imgui.reset();
        UIIcons::Clear();
    }
    Bitmap Picture(int w, int h) {
        std::string path =
            (std::filesystem::temp_directory_path() / ("ts-hud-" + std::to_string(::getpid()) + ".png")).string();
        EXPECT_TRUE(App::RenderToPng(scene(), path, w, h));
        Bitmap img = Bitmap::DecodeFile(path);
        std::filesystem::remove(path);
        return img;
    }
    // The golden pixels inside a screen rect (y up).
    static int GoldenIn(const Bitmap& img, Rect r) {
        int n = 0;
        for (int y = int(r.yMin()); y < int(r.yMax()); ++y)
            for (int x = int(r.xMin()); x < int(r.xMax()); ++x)
                if (Golden(PixelAt(img, float(x), float(y)))) ++n;
        return n;
    }
    std::unique_ptr<ImGuiLayer> imgui;
    Hud hud;
};

TEST_F(HudWindowTest, CashCounterShowsItsCoinAndNumberInBothOrientations) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        Bitmap img = Picture(w, h);
        ASSERT_EQ(img.width, w);
        Platform::SetScreenSize(w, h);  // the rects as they were laid out for the picture
        Rect screen{0, 0, float(w), float(h)};
        Rect icon = hud.coinsIcon->Get<RectTransform>()->GetScreenRect();
        Rect text = hud.ui->CoinsText->gameObject().Get<RectTransform>()->GetScreenRect();
        for (Rect r : {icon, text}) {
            EXPECT_TRUE(screen.Contains(r.min()) && r.xMax() <= screen.xMax() && r.yMax() <= screen.yMax())
                << w << "x" << h;
            EXPECT_GT(r.width, 20.f) << w << "x" << h;  // big enough to read
        }
        // The coin fills much of its square; the number is thin strokes over the dark chip.
        EXPECT_GT(GoldenIn(img, icon), int(icon.width * icon.height * 0.4f)) << w << "x" << h;
        int textGold = GoldenIn(img, text);
        EXPECT_GT(textGold, int(text.height * 6)) << w << "x" << h;
        EXPECT_LT(textGold, int(text.width * text.height * 0.5f)) << w << "x" << h;
    }
}

}  // namespace
