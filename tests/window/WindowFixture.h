#pragma once
// One real window (Xvfb, a desktop, or SDL's offscreen driver) shared by the window tests; each test
// builds its own small scene. Tests skip when no GL context can be had.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>

#include "engine/app/Platform.h"
#include "engine/app/Window.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/RenderTarget.h"

namespace ts::testing {

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        WindowConfig cfg;
        cfg.width = kWidth;
        cfg.height = kHeight;
        cfg.vsync = false;
        window_ = Window::Create(cfg, &error).release();
        if (!window_) skipReason_ = "no GL window: " + error;
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << skipReason_;
        Time::Reset();
        RenderSettings::Reset();
        Platform::SetQualityLevel(2);
        window_->SetSize(kWidth, kHeight);
        window_->PollEvents();
        scene_ = std::make_unique<Scene>();
    }
    void TearDown() override {
        scene_.reset();  // GPU objects go while the context lives
        Platform::SetQualityLevel(2);
        RenderSettings::Reset();
    }

    Scene& scene() { return *scene_; }
    Window& window() { return *window_; }

    // A camera at (0,0,-5) looking along +z at the origin, and a light shining straight ahead.
    Camera& AddCameraAndLight(Color background = {0, 0, 0, 1}) {
        GameObject& c = scene().Create("Camera");
        c.SetTag(Camera::kMainTag);
        c.transform().SetPosition({0, 0, -5});
        Camera& cam = c.Add<Camera>();
        cam.backgroundColor = background;
        GameObject& l = scene().Create("Sun");
        l.transform().SetRotation(Quat::LookRotation({0, 0, 1}));
        l.Add<Light>().color = {1, 1, 1, 1};
        RenderSettings::ambientLight = {0.1f, 0.1f, 0.1f, 1};
        return cam;
    }

    // A white floor 20 m across under a sun straight overhead, seen from (0, 6, -6) looking at its middle.
    Camera& AddSunlitFloor() {
        Camera& cam = AddCameraAndLight({0, 0, 0, 1});
        cam.transform().SetPosition({0, 6, -6});
        cam.transform().SetRotation(Quat::LookRotation(Vec3{0, -6, 6}));
        Light& sun = *scene().FindObjectOfType<Light>();
        sun.transform().SetRotation(Quat::LookRotation({0, -1, 0}, {0, 0, 1}));
        GameObject& floor = scene().Create("Floor");
        floor.Add<MeshFilter>(Primitives::Plane(20));
        floor.Add<MeshRenderer>(std::make_shared<Material>(Color{1, 1, 1, 1}));
        return cam;
    }

    GameObject& AddCube(Vec3 at, std::shared_ptr<Material> m, Vec3 size = Vec3::One()) {
        GameObject& g = scene().Create("Cube");
        g.transform().SetPosition(at);
        g.Add<MeshFilter>(Primitives::Cube(size));
        g.Add<MeshRenderer>(std::move(m));
        return g;
    }

    // Renders into the back buffer and reads it back.
    Bitmap RenderFrame() {
        EXPECT_TRUE(Renderer::Of(scene()).Render(window().drawableWidth(), window().drawableHeight()));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        Bitmap img = ReadFramebuffer(window().drawableWidth(), window().drawableHeight());
        window().Swap();
        return img;
    }

    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static inline Window* window_ = nullptr;
    static inline std::string skipReason_;
    std::unique_ptr<Scene> scene_;
};

// Bitmap rows start at the top; y here is measured from the bottom like screen points.
inline Color PixelAt(const Bitmap& img, float x, float y) {
    return img.GetPixel(static_cast<int>(x), img.height - 1 - static_cast<int>(y));
}

inline bool Near(Color a, Color b, float eps = 0.08f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps;
}

}  // namespace ts::testing
