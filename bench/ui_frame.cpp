// Cost of one frame of UI work on a dialog-heavy screen: the hit test a tap makes, the pointer handling
// the UI system does every frame, and collecting the draw list for the renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace ts;

// `panels` stacked panels, each with 10 rows of an image button holding a rich-text label.
struct Screen {
    explicit Screen(int panels) {
        Platform::SetScreenSize(1080, 1920);
        GameObject& root = scene.Create("Canvas");
        root.Add<Canvas>();
        ui = &UISystem::Of(scene);
        for (int p = 0; p < panels; ++p) {
            GameObject& panel = scene.Create("Panel" + std::to_string(p), &root);
            panel.Add<RectTransform>().StretchToParent();
            panel.Add<Image>();
            for (int r = 0; r < 10; ++r) {
                GameObject& row = scene.Create("Row", &panel);
                auto& rt = row.Add<RectTransform>();
                rt.SetAnchors({0, 1}, {1, 1});
                rt.SetSizeDelta({-40, 150});
                rt.SetAnchoredPosition({0, -100.f - 170.f * r});
                row.Add<Image>();
                row.Add<Button>();
                GameObject& text = scene.Create("Text", &row);
                text.Add<RectTransform>().StretchToParent();
                text.Add<Label>().SetText("Upgrade <#FF0C00>level " + std::to_string(r) + "</color> for $1.2K");
            }
        }
    }
    Scene scene;
    UISystem* ui = nullptr;
};

void BM_Raycast(benchmark::State& state) {
    Screen s(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.ui->Raycast({540, 1500}));
    state.counters["graphics"] = double(state.range(0) * 21);
}

void BM_PointerFrame(benchmark::State& state) {
    Screen s(int(state.range(0)));
    Input::Reset();
    Input::SetMousePosition({540, 1500});
    for (auto _ : state) s.ui->LateFrame();
    state.counters["graphics"] = double(state.range(0) * 21);
}

void BM_CollectDrawList(benchmark::State& state) {
    Screen s(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.ui->CollectDrawList());
    state.counters["graphics"] = double(state.range(0) * 21);
}

// A frame while the keys' or a pad's focus ring shows on the top panel: its button is checked each frame.
void BM_FocusRingFrame(benchmark::State& state) {
    Screen s(int(state.range(0)));
    Input::Reset();
    s.ui->MoveSelection({0, 0});
    for (auto _ : state) s.ui->LateFrame();
    state.counters["graphics"] = double(state.range(0) * 21);
}

// One press of the D-pad: every button that can be pressed now, and the one that lies that way.
void BM_FocusRingStep(benchmark::State& state) {
    Screen s(int(state.range(0)));
    Input::Reset();
    s.ui->MoveSelection({0, 0});
    float dir = -1;
    for (auto _ : state) {
        if (!s.ui->MoveSelection({0, dir})) dir = -dir;
        benchmark::DoNotOptimize(s.ui->selected());
    }
    state.counters["graphics"] = double(state.range(0) * 21);
}

BENCHMARK(BM_Raycast)->Arg(1)->Arg(5)->Arg(50);
BENCHMARK(BM_FocusRingFrame)->Arg(1)->Arg(5)->Arg(50);
BENCHMARK(BM_FocusRingStep)->Arg(1)->Arg(5)->Arg(50);
BENCHMARK(BM_PointerFrame)->Arg(1)->Arg(5)->Arg(50);
BENCHMARK(BM_CollectDrawList)->Arg(1)->Arg(5)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
