#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace ts::test {

// A portrait screen whose canvas matches it, so canvas units are pixels unless a test changes that.
class UITestScene : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Platform::SetScreenSize(1080, 1920);
        canvasObject = &scene.Create("Canvas");
        canvas = &canvasObject->Add<Canvas>();
        canvas->SetReferenceResolution({1080, 1920});
        ui = &UISystem::Of(scene);
    }
    void TearDown() override {
        Input::Reset();
        Platform::Reset();
    }

    // An element anchored at one point of its parent, centred on it at pos.
    GameObject& Element(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
        GameObject& g = scene.Create(name, parent ? parent : canvasObject);
        auto& rt = g.Add<RectTransform>();
        rt.SetAnchors(anchor, anchor);
        rt.SetAnchoredPosition(pos);
        rt.SetSizeDelta(size);
        return g;
    }

    Scene scene;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    UISystem* ui = nullptr;
};

inline void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    constexpr float eps = 1e-3f;
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

}  // namespace ts::test
