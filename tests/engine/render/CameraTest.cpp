/*
 * Checks how a camera maps between world, screen and viewport space, and which camera counts as
 * the main one. The fixture sets a 540 by 960 screen and a camera that is both moved and tilted,
 * so a mapping that ignores position or rotation shows up. Projected points carry their distance
 * along the view axis in z. The screen size is global Platform state, which TearDown resets for
 * the next test.
 */
#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

using namespace ts;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetScreenSize(540, 960);
        cam.transform().SetPosition({1, 2, -10});
        cam.transform().SetRotation(Quat::Euler(10, 20, 0));
    }
    void TearDown() override { Platform::Reset(); }
    Scene scene;
    // The initialiser uses scene, so scene has to stay declared above cam; both exist before SetUp
    // runs.
    Camera& cam = scene.Create("Cam").Add<Camera>();
};

}  // namespace

TEST_F(CameraTest, PointOnTheAxisLandsInTheScreenCentreAtItsDistance) {
    Vec3 p = cam.transform().position() + cam.transform().forward() * 7.f;
    ExpectNear(cam.WorldToScreenPoint(p), {270, 480, 7});
    ExpectNear(cam.WorldToViewportPoint(p), {0.5f, 0.5f, 7});
}

TEST_F(CameraTest, TopEdgeOfTheFieldOfViewIsTheTopOfTheScreen) {
    cam.fieldOfView = 71;
    // Half of 71 degrees is 35.5, so this direction rises by its tangent per unit of depth. Times
    // 4 it lies at depth 4 on the upper edge of the view, where y is 960.
    Vec3 up = cam.transform().rotation() * Vec3{0, std::tan(35.5f * kDeg2Rad), 1};
    Vec3 s = cam.WorldToScreenPoint(cam.transform().position() + up * 4.f);
    EXPECT_NEAR(s.y, 960, 0.5f);
    EXPECT_NEAR(s.x, 270, 0.5f);
    // Right means the camera's right on screen.
    Vec3 r = cam.WorldToScreenPoint(cam.transform().position() + cam.transform().forward() * 4.f +
                                    cam.transform().right());
    EXPECT_GT(r.x, 270);
}

TEST_F(CameraTest, ScreenAndWorldRoundTripAndRaysPassThroughThePoint) {
    for (Vec3 screen : {Vec3{0, 0, 1}, Vec3{540, 960, 50}, Vec3{100, 700, 3.5f}, Vec3{270, 480, 0.5f}}) {
        Vec3 w = cam.ScreenToWorldPoint(screen);
        ExpectNear(cam.WorldToScreenPoint(w), screen, 2e-2f);
        Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(ray.direction.Length(), 1.f, 1e-4f);
        // The world point lies on the ray.
        Vec3 toW = w - ray.origin;
        float along = Dot(toW, ray.direction);
        ExpectNear(ray.GetPoint(along), w, 2e-3f);
    }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Vec3 p = cam.transform().position() - cam.transform().forward() * 3.f;
    EXPECT_LT(cam.WorldToScreenPoint(p).z, 0);
}

TEST_F(CameraTest, LandscapeScreenWidensTheView) {
    Vec3 p = cam.transform().position() + cam.transform().forward() * 10.f + cam.transform().right() * 3.f;
    float portrait = cam.WorldToViewportPoint(p).x;
    Platform::SetScreenSize(960, 540);
    float landscape = cam.WorldToViewportPoint(p).x;
    EXPECT_LT(landscape, portrait);  // closer to the centre when the view is wider
}

TEST_F(CameraTest, NonsenseSettingsStillProjectFinitely) {
    cam.nearClipPlane = -1;
    cam.farClipPlane = 0;
    // NaN spreads through arithmetic, so the finite checks below catch it if it reaches the
    // projection.
    cam.fieldOfView = std::nanf("");
    Vec3 s = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
    Ray r = cam.ScreenPointToRay({10, 10});
    EXPECT_NEAR(r.direction.Length(), 1.f, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(), &cam);
    GameObject& other = scene.Create("Main");
    other.SetTag(Camera::kMainTag);
    Camera& tagged = other.Add<Camera>();
    EXPECT_EQ(Camera::main(), &tagged);
    other.SetActive(false);
    EXPECT_EQ(Camera::main(), &cam);
    // cam refers into this object, so nothing may use it after this line. The tagged camera is
    // still inactive, which leaves no candidate.
    scene.DestroyImmediate(cam.gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}
