#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/behaviours/OrbitCameraController.h"

namespace ts::test {
namespace {

class OrbitCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Platform::SetScreenSize(1080, 1920);
        orbit = &scene.Create("Orbit").Add<OrbitCameraController>();
        target = &scene.Create("Target");
        target->transform().SetPosition({3, 10, -4});
    }
    void TearDown() override {
        Input::Reset();
        Platform::Reset();
    }
    void Frame() {
        scene.Frame(1.f / 60.f);
        Input::EndFrame();
    }
    // The camera stands at its distance from the pivot and looks straight at it.
    void ExpectLooksAt(Vec3 pivot) {
        Vec3 eye = orbit->transform().position();
        EXPECT_NEAR(Distance(eye, pivot), orbit->distance(), 1e-3f);
        Vec3 forward = orbit->transform().rotation() * Vec3{0, 0, 1};
        EXPECT_GT(Dot(forward, (pivot - eye).Normalized()), 0.9999f);
    }
    Scene scene;
    OrbitCameraController* orbit = nullptr;
    GameObject* target = nullptr;
};

}  // namespace

TEST_F(OrbitCameraTest, StartsInTheFollowCamerasDirectionAndCirclesItsTarget) {
    orbit->Target.Reset(target);
    orbit->StartFrom({3, 14, 6}, {3, 10, -4});
    EXPECT_NEAR(orbit->yaw(), 0, 1e-3f);  // seen from +z, as the follow camera saw it
    Frame();
    ExpectLooksAt({3, 10, -4});
    // A drag across the screen turns the camera round; the pivot follows the target as it falls.
    Input::SetMousePosition({500, 900});
    Input::SetMouseButton(0, true);
    Frame();
    Input::SetMousePosition({800, 900});
    Frame();
    Input::SetMouseButton(0, false);
    EXPECT_NEAR(orbit->yaw(), -300 * OrbitCameraController::kDegreesPerPixel, 1e-3f);
    target->transform().SetPosition({3, 2, -4});
    Frame();
    ExpectLooksAt({3, 2, -4});
}

TEST_F(OrbitCameraTest, PitchAndDistanceStayInTheirRange) {
    orbit->StartFrom({0, 1, 0.5f}, {0, 0, 0});  // nearer than a first view should be
    EXPECT_EQ(orbit->distance(), OrbitCameraController::kStartDistance);
    const std::pair<float, float> drags[] = {{0, -5000}, {0, 5000}};
    for (auto [dx, dy] : drags) {
        orbit->Orbit(dx, dy);
        EXPECT_GE(orbit->pitch(), OrbitCameraController::kMinPitch);
        EXPECT_LE(orbit->pitch(), OrbitCameraController::kMaxPitch);
    }
    for (float factor : {0.0001f, 1e6f, -1.f}) {
        orbit->Zoom(factor);
        EXPECT_GE(orbit->distance(), OrbitCameraController::kMinDistance);
        EXPECT_LE(orbit->distance(), OrbitCameraController::kMaxDistance);
    }
    // Wheel notches towards the player take it further out.
    float before = orbit->distance();
    orbit->Zoom(0.5f);
    Input::AddMouseScroll(-3);
    Frame();
    EXPECT_GT(orbit->distance(), before * 0.5f);
    ExpectLooksAt(orbit->Pivot);
}

}  // namespace ts::test
