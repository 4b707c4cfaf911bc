// The retained UI drawn on a real GL window through ImGui, checked by its pixels.
#include <gtest/gtest.h>
#include <unistd.h>
#include <imgui.h>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/PadGlyphs.h"
#include "engine/app/App.h"
#include "engine/app/ImGuiLayer.h"
#include "engine/app/Platform.h"
#include "engine/app/Window.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIIcons.h"
#include "engine/ui/UISystem.h"
#include "window/TextureSprite.h"

using namespace ts;

namespace {

// A decoded picture, rows from the top.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // y from the bottom, like the UI's screen rects.
    Color At(float x, float y) const {
        int px = std::clamp(int(x), 0, width - 1), py = std::clamp(height - 1 - int(y), 0, height - 1);
        const unsigned char* p = &rgba[size_t(py * width + px) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
    }
    Color At(Vec2 p) const { return At(p.x, p.y); }
};

Shot Decode(const std::string& path) {
    Shot s;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &s.width, &s.height, &n, 4);
    if (data) s.rgba.assign(data, data + size_t(s.width) * size_t(s.height) * 4);
    stbi_image_free(data);
    std::filesystem::remove(path);
    return s;
}

bool Near(Color a, Color b, float eps = 0.06f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps;
}
float Brightness(Color c) { return c.r + c.g + c.b; }
bool Reddish(Color c) { return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f; }

constexpr Color kBackground{0, 0, 0.25f, 1};

class UIDrawWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowConfig cfg;
        cfg.width = kWidth;
        cfg.height = kHeight;
        cfg.vsync = false;
        std::string error;
        window_ = Window::Create(cfg, &error).release();
        if (!window_) {
            skip_ = "no GL window: " + error;
            return;
        }
        imgui_ = ImGuiLayer::Create(*window_).release();
        if (!imgui_) skip_ = "ImGui did not start";
    }
    static void TearDownTestSuite() {
        delete imgui_;
        imgui_ = nullptr;
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!window_ || !imgui_) GTEST_SKIP() << skip_;
        Time::Reset();
        Input::Reset();
        window_->SetSize(kWidth, kHeight);
        window_->PollEvents();
        scene_ = std::make_unique<Scene>();
        GameObject& cam = scene_->Create("Camera");
        cam.SetTag(Camera::kMainTag);
        cam.Add<Camera>().backgroundColor = kBackground;
        canvasObject_ = &scene_->Create("Canvas");
        canvas_ = &canvasObject_->Add<Canvas>();
        // Canvas units are window pixels.
        canvas_->SetReferenceResolution({float(kWidth), float(kHeight)});
    }
    void TearDown() override {
        scene_.reset();
        UIIcons::Clear();
        Input::Reset();
    }

    GameObject& Element(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        GameObject& g = scene_->Create(name, parent ? parent : canvasObject_);
        auto& rt = g.Add<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetAnchoredPosition(center);
        rt.SetSizeDelta(size);
        return g;
    }
    Image& Panel(const std::string& name, Vec2 center, Vec2 size, Color c, GameObject* parent = nullptr) {
        Image& img = Element(name, center, size, parent).Add<Image>();
        img.SetColor(c);
        return img;
    }
    Label& Text(const std::string& name, Vec2 center, Vec2 size, const std::string& text, int fontSize,
                GameObject* parent = nullptr) {
        Label& l = Element(name, center, size, parent).Add<Label>();
        l.SetText(text);
        l.SetFontSize(fontSize);
        return l;
    }

    // Left half white, right half black, a grey button on each: what the focus ring must read on.
    std::array<Button*, 2> ButtonsOnWhiteAndBlack() {
        Panel("White", {80, 120}, {160, 240}, {1, 1, 1, 1});
        Panel("Black", {240, 120}, {160, 240}, {0, 0, 0, 1});
        std::array<Button*, 2> buttons{};
        for (int i = 0; i < 2; ++i) {
            Image& img = Panel("Button" + std::to_string(i), {80.f + 160.f * float(i), 120}, {90, 60},
                               {0.5f, 0.5f, 0.5f, 1});
            buttons[i] = &img.gameObject().Add<Button>();
        }
        return buttons;
    }

    // Two frames of the real windowed loop (ImGui settles in the first), the second captured.
    Shot WindowFrame() {
        WindowedRun run;
        run.imgui = imgui_;
        App::WindowedFrame(*scene_, *window_, 1.f / 60.f, run);
        std::string path = (std::filesystem::temp_directory_path() / ("ts_ui_draw_window_" + std::to_string(::getpid()) + ".png")).string();
        App::TakeScreenshot(path);
        App::WindowedFrame(*scene_, *window_, 1.f / 60.f, run);
        return Decode(path);
    }
    Shot Picture(int w, int h) {
        std::string path = (std::filesystem::temp_directory_path() / ("ts_ui_draw_picture_" + std::to_string(::getpid()) + ".png")).string();
        EXPECT_TRUE(App::RenderToPng(*scene_, path, w, h));
        return Decode(path);
    }
    // How many pixels of the box (bottom-left origin) satisfy the test.
    template <typename F>
    static int Count(const Shot& s, Rect box, F&& test) {
        int n = 0;
        for (int y = int(box.yMin()); y < int(box.yMax()); ++y)
            for (int x = int(box.xMin()); x < int(box.xMax()); ++x)
                if (test(s.At(float(x), float(y)))) ++n;
        return n;
    }

    static constexpr int kWidth = 320, kHeight = 240;
    static inline Window* window_ = nullptr;
    static inline ImGuiLayer* imgui_ = nullptr;
    static inline std::string skip_;
    std::unique_ptr<Scene> scene_;
    GameObject* canvasObject_ = nullptr;
    Canvas* canvas_ = nullptr;
};

TEST_F(UIDrawWindowTest, PanelsLabelsAndInactiveObjectsOnTheWindow) {
    Panel("Panel", {60, 180}, {80, 60}, {0, 0.8f, 0, 1});
    // Starts at x = 90.
    Label& label = Text("Label", {200, 180}, {220, 60}, "WWW <#FF0C00>WWWW</color>", 24);
    label.SetColor({1, 1, 1, 1});
    label.SetAlignment(TextAnchor::MiddleLeft);
    label.SetWordWrap(false);
    Image& hidden = Panel("Hidden", {60, 60}, {60, 60}, {1, 1, 0, 1});
    hidden.gameObject().SetActive(false);

    Shot s = WindowFrame();
    ASSERT_EQ(s.width, kWidth);
    // The panel fills its rect, flipped from the UI's bottom-left origin, and nothing outside it.
    EXPECT_TRUE(Near(s.At(60, 180), {0, 0.8f, 0}));
    EXPECT_TRUE(Near(s.At(25, 155), {0, 0.8f, 0}));
    EXPECT_TRUE(Near(s.At(60, 215), kBackground));
    EXPECT_TRUE(Near(s.At(60, 145), kBackground));
    // The label's left words are white and its tagged words red, in that order.
    float split = 90 + imgui_->font()->CalcTextSizeA(24, 1e9f, 0, "WWW ").x;
    Rect whiteWords{90, 165, split - 92, 30}, redWords{split, 165, 100, 30};
    auto whitish = [](Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; };
    EXPECT_GT(Count(s, whiteWords, whitish), 40);
    EXPECT_EQ(Count(s, whiteWords, Reddish), 0);
    EXPECT_GT(Count(s, redWords, Reddish), 80);
    EXPECT_EQ(Count(s, redWords, whitish), 0);
    // Text above and below the line's box stays clear: the label is centred vertically.
    EXPECT_EQ(Count(s, {90, 200, 200, 10}, Reddish), 0);
    // An inactive object draws nothing.
    EXPECT_EQ(Count(s, {30, 30, 60, 60}, [](Color c) { return !Near(c, kBackground); }), 0);
    // The UI draws only: ImGui does not claim the pointer from the game.
    EXPECT_FALSE(ImGui::GetIO().WantCaptureMouse);
}

TEST_F(UIDrawWindowTest, RadialFillIsAPieAndIconsDrawInTheirRect) {
    Image& pie = Panel("Pie", {70, 120}, {100, 100}, {1, 1, 1, 1});
    pie.SetType(Image::Type::Filled);
    pie.SetFillMethod(Image::FillMethod::Radial360);
    pie.SetFillOrigin(2);  // top
    pie.SetFillClockwise(true);
    pie.SetFillAmount(0.25f);
    // A round icon, drawn by the content with the colour it is given.
    UIIcons::Register("dot", [](ImDrawList* list, const IconRect& r, Color c) {
        list->AddCircleFilled(r.center(), std::min(r.width(), r.height()) * 0.5f, UIIcons::ToU32(c), 48);
    });
    Image& icon = Panel("Icon", {230, 120}, {120, 60}, {1, 0.5f, 0, 1});
    icon.SetSprite("dot");
    icon.SetPreserveAspect(true);

    Shot s = WindowFrame();
    // A quarter from the top, clockwise: only the upper-right quarter is white.
    Color white{1, 1, 1};
    EXPECT_TRUE(Near(s.At(100, 150), white));
    EXPECT_TRUE(Near(s.At(40, 150), kBackground));
    EXPECT_TRUE(Near(s.At(40, 90), kBackground));
    EXPECT_TRUE(Near(s.At(100, 90), kBackground));
    // Just either side of the sweep's two edges.
    EXPECT_TRUE(Near(s.At(74, 165), white));
    EXPECT_TRUE(Near(s.At(66, 165), kBackground));
    EXPECT_TRUE(Near(s.At(110, 124), white));
    EXPECT_TRUE(Near(s.At(110, 116), kBackground));
    // The icon keeps its square shape in the wide rect: orange in the middle, not at the rect's ends.
    EXPECT_TRUE(Near(s.At(230, 120), {1, 0.5f, 0}));
    EXPECT_TRUE(Near(s.At(180, 120), kBackground));
    EXPECT_TRUE(Near(s.At(280, 120), kBackground));
}

TEST_F(UIDrawWindowTest, TextureSpritesKeepTheirAspectAndFill) {
    ts::testing::RegisterRedBlueSprite("flag");
    Image& flag = Panel("Flag", {80, 120}, {120, 120}, {1, 1, 1, 1});
    flag.SetSprite("flag");
    flag.SetPreserveAspect(true);  // 2:1, so 120 × 60 in the middle of the square
    Image& half = Panel("Half", {240, 120}, {120, 60}, {1, 1, 1, 1});
    half.SetSprite("flag");
    half.SetType(Image::Type::Filled);
    half.SetFillMethod(Image::FillMethod::Radial360);
    half.SetFillOrigin(2);  // top, clockwise through the right: the right half
    half.SetFillAmount(0.5f);

    Shot s = WindowFrame();
    EXPECT_TRUE(Near(s.At(50, 120), {1, 0, 0}));
    EXPECT_TRUE(Near(s.At(110, 120), {0, 0, 1}));
    EXPECT_TRUE(Near(s.At(80, 170), kBackground));
    EXPECT_TRUE(Near(s.At(80, 70), kBackground));
    EXPECT_TRUE(Near(s.At(270, 120), {0, 0, 1}));
    EXPECT_TRUE(Near(s.At(210, 120), kBackground));
}

TEST_F(UIDrawWindowTest, PressedButtonIsDarkerAndDisabledIsFaded) {
    GameObject* buttons[3];
    for (int i = 0; i < 3; ++i) {
        Image& img = Panel("Button" + std::to_string(i), {60.f + 100.f * float(i), 120}, {80, 60}, {0.9f, 0.9f, 0.9f, 1});
        img.gameObject().Add<Button>();
        buttons[i] = &img.gameObject();
    }
    buttons[2]->Get<Button>()->SetInteractable(false);
    UISystem& ui = UISystem::Of(*scene_);
    ASSERT_EQ(ui.PressAt({160, 120}), buttons[1]->Get<Button>());

    Shot s = WindowFrame();
    Color normal = s.At(60, 120), pressed = s.At(160, 120), disabled = s.At(260, 120);
    EXPECT_LT(Brightness(pressed), Brightness(normal) - 0.3f);
    // Disabled is half see-through over the dark background.
    EXPECT_LT(Brightness(disabled), Brightness(normal) - 0.5f);
    EXPECT_GT(Brightness(disabled), Brightness(kBackground) + 0.5f);
    // The pressed button sinks a little: its bottom edge lies lower than the normal one's.
    float bottom = 120 - 30;
    EXPECT_TRUE(Near(s.At(60, bottom - 1), kBackground));
    EXPECT_FALSE(Near(s.At(160, bottom - 1), kBackground));
}

TEST_F(UIDrawWindowTest, TheFocusRingReadsOnWhiteAndOnBlack) {
    const std::array<Button*, 2> buttons = ButtonsOnWhiteAndBlack();
    UISystem& ui = UISystem::Of(*scene_);
    for (int i = 0; i < 2; ++i) {
        ui.Select(buttons[i]);
        Shot s = WindowFrame();
        // Round the button, beyond its edges: the bright band and a dark one beside it, whatever lies behind.
        float cx = 80.f + 160.f * float(i);
        Rect around{cx - 65, 120 - 50, 130, 100};
        auto ring = [](Color c) { return c.r > 0.85f && c.g > 0.75f && c.b < 0.45f; };
        auto dark = [](Color c) { return Brightness(c) < 0.6f; };
        Rect inside{cx - 44, 120 - 29, 88, 58};
        EXPECT_GT(Count(s, around, ring) - Count(s, inside, ring), 150) << i;
        EXPECT_GT(Count(s, around, dark) - Count(s, inside, dark), i == 0 ? 150 : 0) << i;
        // The other button shows no ring.
        float ox = 80.f + 160.f * float(1 - i);
        EXPECT_EQ(Count(s, {ox - 65, 120 - 50, 130, 100}, ring), 0) << i;
    }
}

// While the pad is in use the ring carries the game's A glyph on its corner: a green disc with a white letter
// in a dark rim, on white and on black alike; with the mouse, none.
TEST_F(UIDrawWindowTest, TheFocusRingShowsThePadsButtonWhileThePadIsInUse) {
    PadGlyphs::RegisterAll();
    const std::array<Button*, 2> buttons = ButtonsOnWhiteAndBlack();
    auto green = [](Color c) { return c.g > 0.5f && c.r < 0.35f && c.b < 0.45f; };
    auto white = [](Color c) { return Brightness(c) > 2.7f; };
    auto dark = [](Color c) { return Brightness(c) < 0.6f; };
    UISystem& ui = UISystem::Of(*scene_);
    for (int i = 0; i < 2; ++i) {
        ui.Select(buttons[i]);
        const float cx = 80.f + 160.f * float(i);
        // Where the ring's top-left corner is.
        const Rect corner{cx - 66, 128, 44, 44};
        Input::SetMousePosition(Input::mousePosition() + Vec2{20, 20});
        EXPECT_EQ(Count(WindowFrame(), corner, green), 0) << i;
        // The X server may still send the pointer's arrival in the window, which rightly hands the prompts
        // back to the mouse: take the picture again until a frame was drawn with the pad in use throughout.
        Shot s;
        for (int attempt = 0; attempt < 3; ++attempt) {
            Input::SetPadStick({0.5f, 0});
            Input::SetPadStick({});
            s = WindowFrame();
            if (Input::lastDevice() == InputDevice::Pad) break;
        }
        ASSERT_EQ(Input::lastDevice(), InputDevice::Pad) << i;
        EXPECT_GT(Count(s, corner, green), 150) << i;
        EXPECT_GT(Count(s, corner, white), 10) << i;  // the letter (and the white of the left half)
        if (i == 0) {
            EXPECT_GT(Count(s, corner, dark), 60);  // the rim on white
        }
    }
}

TEST_F(UIDrawWindowTest, ToggleShowsATickAndAFocusedFieldACaret) {
    Image& box = Panel("Toggle", {60, 120}, {60, 60}, {0.2f, 0.2f, 0.2f, 1});
    Toggle& toggle = box.gameObject().Add<Toggle>();
    Image& mark = Panel("Check", {30, 30}, {60, 60}, {1, 1, 1, 1}, &box.gameObject());
    mark.gameObject().Get<RectTransform>()->StretchToParent();
    toggle.SetGraphic(&mark);
    toggle.SetIsOn(true);

    Image& fieldBack = Panel("Field", {220, 120}, {160, 50}, {0.2f, 0.2f, 0.2f, 1});
    InputField& field = fieldBack.gameObject().Add<InputField>();
    GameObject& textObject = scene_->Create("Text", &fieldBack.gameObject());
    textObject.Add<RectTransform>().StretchToParent();
    Label& text = textObject.Add<Label>();
    text.SetFontSize(30);
    text.SetAlignment(TextAnchor::MiddleLeft);
    field.SetTextComponent(&text);
    field.SetText("ab");

    auto light = [](Color c) { return Brightness(c) > 2.4f; };
    Rect toggleBox{30, 90, 60, 60};
    Rect afterText{165, 95, 60, 50};  // the end of the two letters and the space after them
    Shot off = [&] {
        toggle.SetIsOn(false);
        return WindowFrame();
    }();
    toggle.SetIsOn(true);
    Shot unfocused = WindowFrame();
    field.ActivateInputField();
    Time::unscaledTime = 0;  // the first half of the blink
    Shot focused = WindowFrame();

    // The tick is a stroke, not a filled square: plenty of light pixels, yet most of the box stays dark.
    int tick = Count(unfocused, toggleBox, light);
    EXPECT_GT(tick, 100);
    EXPECT_LT(tick, 60 * 60 / 2);
    EXPECT_EQ(Count(off, toggleBox, light), 0);
    // A caret appears after the text only while the field has focus.
    EXPECT_GT(Count(focused, afterText, light), Count(unfocused, afterText, light) + 20);
    EXPECT_EQ(Count(unfocused, {185, 95, 60, 50}, light), 0);
}

TEST_F(UIDrawWindowTest, PicturesIncludeTheUiInPortraitAndLandscape) {
    // A phone-shaped layout: a bar along the top, a button in the bottom-right corner, a centred panel.
    canvas_->SetReferenceResolution({1080, 1920});
    canvas_->SetMatchWidthOrHeight(0.5f);
    auto anchored = [&](const std::string& name, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 size, Color c) -> GameObject& {
        GameObject& g = scene_->Create(name, canvasObject_);
        auto& rt = g.Add<RectTransform>();
        rt.SetAnchors(aMin, aMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        g.Add<Image>().SetColor(c);
        return g;
    };
    GameObject& bar = anchored("Bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 160}, {1, 0, 0, 1});
    GameObject& corner = anchored("Corner", {1, 0}, {1, 0}, {1, 0}, {300, 200}, {0, 1, 0, 1});
    GameObject& middle = anchored("Middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {1, 1, 0, 1});

    for (auto [w, h] : {std::pair{180, 320}, std::pair{320, 180}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Shot s = Picture(w, h);
        ASSERT_EQ(s.width, w);
        ASSERT_EQ(s.height, h);
        Platform::SetScreenSize(w, h);
        for (auto [object, color] : {std::pair{&bar, Color{1, 0, 0}}, std::pair{&corner, Color{0, 1, 0}},
                                     std::pair{&middle, Color{1, 1, 0}}}) {
            Rect r = object->Get<RectTransform>()->GetScreenRect();
            EXPECT_GE(r.xMin(), -0.5f);
            EXPECT_GE(r.yMin(), -0.5f);
            EXPECT_LE(r.xMax(), float(w) + 0.5f);
            EXPECT_LE(r.yMax(), float(h) + 0.5f);
            EXPECT_TRUE(Near(s.At(r.center()), color)) << object->name();
        }
        // The corner button really sits in the bottom-right corner of the picture.
        EXPECT_TRUE(Near(s.At(float(w) - 2, 2), {0, 1, 0}));
        EXPECT_TRUE(Near(s.At(2, float(h) - 2), {1, 0, 0}));
        Platform::SetScreenSize(kWidth, kHeight);
    }
}

}  // namespace
