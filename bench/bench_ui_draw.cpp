// CPU cost of drawing a busy UI screen through ImGui's draw lists each frame: collecting the draw list,
// laying out the rich-text labels, building the panels, pies and icons, and ImGui's own frame around it.
// No GPU is involved; the vertex upload and the draw calls are the GL backend's and are not counted.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <filesystem>
#include <string>

#include "engine/app/ImGuiLayer.h"
#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIIcons.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace ts;

// ImGui with the game's font, as the window layer sets it up, on a 1080x1920 display.
struct ImGuiContext {
    ImGuiContext() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {1080, 1920};
        io.DeltaTime = 1.f / 60.f;
        std::error_code ec;
        if (std::filesystem::is_regular_file(ImGuiLayer::kFontPath, ec)) {
            ImFontConfig cfg;
            cfg.OversampleH = 2;
            font = io.Fonts->AddFontFromFileTTF(ImGuiLayer::kFontPath, ImGuiLayer::kFontPixels, &cfg);
        }
        if (!font) font = io.Fonts->AddFontDefault();
        unsigned char* pixels;
        int w, h;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~ImGuiContext() { ImGui::DestroyContext(); }
    ImFont* font = nullptr;
};

// `panels` panels of 10 rows; a row is a rounded, outlined button with a rich-text label, an icon and a
// radial cooldown ring: 1 + 10 × 4 items a panel.
struct Screen {
    explicit Screen(int panels) {
        Platform::SetScreenSize(1080, 1920);
        UIIcons::Register("coin", [](ImDrawList* list, const IconRect& r, Color c) {
            list->AddCircleFilled(r.center(), r.width() * 0.5f, UIIcons::ToU32(c), 24);
            list->AddCircle(r.center(), r.width() * 0.35f, IM_COL32(120, 80, 0, 255), 24, r.width() * 0.06f);
        });
        GameObject& root = scene.Create("Canvas");
        root.Add<Canvas>();
        ImageStyle style;
        style.cornerRadius = 24;
        style.outlineWidth = 4;
        style.shadowOffset = {0, -6};
        for (int p = 0; p < panels; ++p) {
            GameObject& panel = scene.Create("Panel" + std::to_string(p), &root);
            panel.Add<RectTransform>().StretchToParent();
            panel.Add<Image>().SetColor({0.2f, 0.3f, 0.5f, 0.9f});
            for (int r = 0; r < 10; ++r) {
                GameObject& row = scene.Create("Row", &panel);
                auto& rt = row.Add<RectTransform>();
                rt.SetAnchors({0, 1}, {1, 1});
                rt.SetSizeDelta({-40, 150});
                rt.SetAnchoredPosition({0, -100.f - 170.f * float(r)});
                row.Add<Image>().SetStyle(style);
                row.Add<Button>();
                GameObject& text = scene.Create("Text", &row);
                text.Add<RectTransform>().StretchToParent();
                Label& label = text.Add<Label>();
                label.SetText("Upgrade <#FF0C00>level " + std::to_string(r) + "</color> for $1.2K and see the bones fly");
                label.SetFontSize(48);
                label.SetAlignment(TextAnchor::MiddleCenter);
                Add(row, {-440, 0}, "coin", Image::Type::Simple);
                Add(row, {440, 0}, "", Image::Type::Filled).SetFillAmount(0.1f * float(r));
            }
        }
        items = UISystem::Of(scene).CollectDrawList().size();
    }
    Image& Add(GameObject& row, Vec2 at, const std::string& sprite, Image::Type type) {
        GameObject& g = scene.Create("Icon", &row);
        auto& rt = g.Add<RectTransform>();
        rt.SetAnchoredPosition(at);
        rt.SetSizeDelta({100, 100});
        Image& img = g.Add<Image>();
        img.SetSprite(sprite);
        img.SetType(type);
        ImageStyle round;
        round.cornerRadius = 50;
        img.SetStyle(round);
        return img;
    }
    Scene scene;
    size_t items = 0;
};

void BM_DrawUiFrame(benchmark::State& state) {
    ImGuiContext imgui;
    Screen s(int(state.range(0)));
    int vertices = 0;
    for (auto _ : state) {
        ImGui::NewFrame();
        UIRenderer::Draw(s.scene, imgui.font);
        vertices = ImGui::GetBackgroundDrawList()->VtxBuffer.Size;
        ImGui::Render();
    }
    state.counters["items"] = double(s.items);
    state.counters["vertices"] = vertices;
    UIIcons::Clear();
}

// The draw list alone, to tell the layout walk from the drawing.
void BM_CollectOnly(benchmark::State& state) {
    Screen s(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(UISystem::Of(s.scene).CollectDrawList());
    state.counters["items"] = double(s.items);
    UIIcons::Clear();
}

BENCHMARK(BM_DrawUiFrame)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectOnly)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
