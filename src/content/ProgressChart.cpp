// The simulator's chart, laid out as a UI screen and drawn by the game's own renderer into a picture.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/HudStyle.h"
#include "content/HudWidgets.h"
#include "content/Simulator.h"
#include "engine/app/App.h"
#include "engine/app/ImGuiLayer.h"
#include "engine/app/Platform.h"
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Utils.h"

namespace ts {

namespace {

using W = HudWidgets;
constexpr int kWidth = 1600, kHeight = 900;
// The margins hold the labels and leave 1600 - 170 - 110 = 1320 by 900 - 110 - 120 = 670 for the
// plot.
constexpr float kLeft = 170, kRight = 110, kBottom = 110, kTop = 120;
constexpr Color kCashColour = HudStyle::kCash;
constexpr Color kCrewColour{0.35f, 0.75f, 1.f, 1.f};
constexpr Color kMountainColour{0.45f, 0.85f, 0.45f, 0.8f};

// Places boxes and labels by their centres, in layout units from the area's lower left corner, so
// negative or oversized coordinates land in the margins. It holds references and must not outlive
// the scene.
struct Plot {
    Scene& scene;
    GameObject& area;  // the plotting rect: x 0..1 is time, y 0..1 the value
    float w, h;

    void Box(const std::string& name, float x, float y, float bw, float bh, Color c) {
        GameObject& g = scene.Create(name, &area);
        W::Place(g, {0, 0}, {x, y}, {bw, bh}, {0.5f, 0.5f});
        W::Panel(g, c, false);
    }
    void Text(const std::string& text, float x, float y, float tw, TextAnchor align, Color c, int size = 26) {
        GameObject& g = scene.Create("Label", &area);
        W::Place(g, {0, 0}, {x, y}, {tw, 40}, {0.5f, 0.5f});
        W::Text(g, text, size, align, c).SetWordWrap(false);
    }
};

}  // namespace

// Returns false for no rows, no window or a picture that could not be written. The last row's time
// is taken as the end of the axis, so the rows must be in order of time.
bool RenderProgressChart(const std::vector<SimRow>& rows, const std::string& title, const std::string& path) {
    if (rows.empty()) return false;
    WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = true;
    std::string error;
    auto window = Window::Create(config, &error);
    if (!window) {
        Log::Warn("chart: cannot open a window to draw in: {}", error);
        return false;
    }
    auto imgui = ImGuiLayer::Create(*window);
    // The screen size is shared by the whole program, so it is kept here and put back after
    // drawing. The early returns above come before it is changed.
    int savedW = Platform::screenWidth(), savedH = Platform::screenHeight();
    Platform::SetScreenSize(kWidth, kHeight);
    bool ok = false;
    {
        Scene scene;
        GameObject& cam = scene.Create("Camera");
        cam.Add<Camera>().backgroundColor = HudStyle::kPanel;
        GameObject& root = scene.Create("Chart");
        auto& canvas = root.Add<Canvas>();
        canvas.SetReferenceResolution({float(kWidth), float(kHeight)});
        GameObject& areaObject = scene.Create("Area", &root);
        W::Stretch(areaObject, {0, 0}, {1, 1});
        auto* rt = areaObject.Get<RectTransform>();
        // With stretched anchors the size is relative to the parent, hence the negative margins.
        // The uneven margins then move the centre by (170 - 110) / 2 = 30 to the right and (110 -
        // 120) / 2 = -5, that is 5 down.
        rt->SetSizeDelta({-(kLeft + kRight), -(kBottom + kTop)});
        rt->SetAnchoredPosition({(kLeft - kRight) / 2, (kBottom - kTop) / 2});
        W::Panel(areaObject, HudStyle::kPanelInner, false);
        Plot plot{scene, areaObject, kWidth - kLeft - kRight, kHeight - kBottom - kTop};

        const double end = rows.back().time;
        // Starting from 1 keeps the logarithm at zero or above even if no row has cash. A maximum
        // of 25000 has a log10 of about 4.4, so the axis gets 5 decades.
        double maxCash = 1;
        for (const SimRow& r : rows) maxCash = std::max(maxCash, r.coins);
        const int decades = std::max(1, static_cast<int>(std::ceil(std::log10(maxCash))));
        auto x = [&](double t) { return static_cast<float>(t / end) * plot.w; };
        // Cash below 1 sits on the bottom line, as a logarithm has no place for zero. With 5
        // decades, 1000 lands at 3 / 5 of the height, 402 of 670.
        auto yCash = [&](double c) { return static_cast<float>(std::log10(std::max(c, 1.0)) / decades) * plot.h; };
        // Crew is linear with 100 at the top; a larger crew would be drawn above the plot.
        auto yCrew = [&](int n) { return n / 100.f * plot.h; };

        // Grid: a line a decade of cash, a tick an hour of play.
        int step = std::max(1, decades / 8);
        // The whole-number step thins the lines of a tall axis: up to 15 decades show each one, 24
        // show every third.
        for (int d = 0; d <= decades; d += step) {
            plot.Box("Decade", plot.w / 2, yCash(std::pow(10.0, d)), plot.w, 2, {1, 1, 1, 0.12f});
            plot.Text("$" + Utils::NumberToString(std::pow(10.0, d), false), -80, yCash(std::pow(10.0, d)), 150,
                      TextAnchor::MiddleRight, kCashColour);
        }
        for (int n = 0; n <= 100; n += 25)
            plot.Text(std::to_string(n), plot.w + 50, yCrew(n), 80, TextAnchor::MiddleLeft, kCrewColour);
        const int hours = static_cast<int>(std::ceil(end / 3600));
        // A quarter of an hour below two hours of play, an hour up to twelve, then whole hours
        // that keep to about twelve ticks: 30 hours gives ceil(2.5) = 3 hours between ticks.
        const double tick = hours <= 12 ? (end < 7200 ? 900 : 3600) : 3600.0 * std::ceil(hours / 12.0);
        // The extra second keeps the last tick when a run stops just short of it: an end at 3599.5
        // still gets the tick at 3600.
        for (double t = 0; t <= end + 1; t += tick) {
            plot.Box("Tick", x(t), -10, 2, 20, HudStyle::kTextDim);
            plot.Text(Utils::TimeToHMSString(t, false).substr(0, 5), x(t), -40, 120, TextAnchor::MiddleCenter,
                      HudStyle::kTextDim);
        }
        // Mountains: a line where each is unlocked.
        int unlocked = 1;
        // Only a rise above the highest mountain so far draws a line, and the first mountain gets
        // none. A row that jumps from 2 to 4 draws M4 alone.
        for (const SimRow& r : rows) {
            if (r.unlocked <= unlocked) continue;
            unlocked = r.unlocked;
            plot.Box("Unlock", x(r.time), plot.h / 2, 3, plot.h, kMountainColour);
            plot.Text("M" + std::to_string(unlocked), x(r.time), plot.h + 20, 70, TextAnchor::MiddleCenter,
                      kMountainColour, 24);
        }
        // The points are separate squares, not joined, and each row adds two objects to the scene.
        for (const SimRow& r : rows) {
            plot.Box("Cash", x(r.time), yCash(r.coins), 7, 7, kCashColour);
            plot.Box("Crew", x(r.time), yCrew(r.crew), 7, 7, kCrewColour);
        }
        // Title and axis note hang from the root's top and bottom edges rather than from the plot,
        // so they fall in its margins.
        GameObject& head = scene.Create("Title", &root);
        W::Place(head, {0.5f, 1}, {0, -50}, {kWidth - 100, 60}, {0.5f, 0.5f});
        W::Text(head, "Cash (log scale, left) and crew (right) over play time: " + title, 34, TextAnchor::MiddleCenter,
                HudStyle::kText);
        GameObject& foot = scene.Create("Axis", &root);
        W::Place(foot, {0.5f, 0}, {0, 30}, {kWidth - 100, 40}, {0.5f, 0.5f});
        W::Text(foot, "play time (h:mm); green lines: a mountain unlocked", 26, TextAnchor::MiddleCenter, HudStyle::kTextDim);

        ok = App::RenderToPng(scene, path, kWidth, kHeight);
        // GPU resources are released while the hidden window still exists. The scene ends with
        // this block, before the ImGui layer and the window, which go when the function returns.
        Renderer::Of(scene).ReleaseGpu();
    }
    Platform::SetScreenSize(savedW, savedH);
    return ok;
}

}  // namespace ts
