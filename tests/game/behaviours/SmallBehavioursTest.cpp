/*
 * Runs small scene behaviours for a set number of frames and compares the positions, angles,
 * visibility or volume they leave behind with values worked out by hand. The fixture owns the
 * scene and fixes the screen at 1080 by 1920; tests move time on through its frame helpers or by
 * calling the scene directly. Objects are placed first and read after at least one frame, because
 * the behaviours act during the frame. The canvas conversions are the exception and are called
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/audio/AudioSource.h"
#include "game/behaviours/AttachToController.h"
#include "game/behaviours/DistanceAudioController.h"
#include "game/crowd/PlayerController.h"
#include "game/behaviours/CanvasPositioningExtensions.h"
#include "game/behaviours/FollowOtherController.h"
#include "game/behaviours/HideAfterTime.h"
#include "game/behaviours/HideAfterTimerController.h"
#include "game/behaviours/LookatCameraController.h"
#include "game/behaviours/RandPosController.h"
#include "game/behaviours/RotateImageController.h"
#include "game/behaviours/SpinController.h"
#include "game/behaviours/TravelWorldToCanvas.h"

namespace ts::test {
namespace {

constexpr float kFrame = 1.f / 60.f;

class SmallBehaviours : public ::testing::Test {
protected:
    // Clock and screen size are shared by the whole process, so they are set here for each test
    // and the platform is reset afterwards; otherwise one test's values would reach the next.
    void SetUp() override {
        Time::Reset();
        Platform::SetScreenSize(1080, 1920);
    }
    void TearDown() override { Platform::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    void Seconds(float s) {
        // The small slack keeps rounding in the summed t from adding a frame: one second is 20
        // steps of 0.05 s, even if the sum ends a hair below 1.
        for (float t = 0; t < s - 1e-4f; t += 0.05f) scene.Frame(0.05f);
    }
    static void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
    Scene scene;
};

TEST_F(SmallBehaviours, AttachToCopiesTheChosenAxesForNineteenFrames) {
    GameObject& source = scene.Create("Source");
    source.transform().SetPosition({5, 6, 7});
    struct Case {
        bool x, y, z, withSource;
        Vec3 expected;
    } cases[] = {
        {false, false, false, true, {1, 2, 3}},
        {true, false, true, true, {5, 2, 7}},
        {true, true, true, true, {5, 6, 7}},
        {true, true, true, false, {1, 2, 3}},  // no source: nothing moves
    };
    for (const Case& c : cases) {
        GameObject& g = scene.Create("Attached");
        g.transform().SetPosition({1, 2, 3});
        auto& attach = g.Add<AttachToController>();
        attach.Xaxis = c.x;
        attach.Yaxis = c.y;
        attach.Zaxis = c.z;
        if (c.withSource) attach.Source.Reset(&source);
        // The previous case left the source at {50, 60, 70}, so it has to be put back before this
        // case's first frame.
        source.transform().SetPosition({5, 6, 7});
        Frames(19);
        ExpectNear(g.transform().position(), c.expected);
        // From the twentieth frame on it stays where it was left.
        source.transform().SetPosition({50, 60, 70});
        Frames(5);
        ExpectNear(g.transform().position(), c.expected);
        // The object goes before the next case, with one frame for the scene to run without it, so
        // that cases do not share a live follower.
        scene.Destroy(g);
        Frames(1);
    }
}

TEST_F(SmallBehaviours, FollowOtherKeepsItsOffsetAndWaitsWithoutATarget) {
    GameObject& target = scene.Create("Target");
    GameObject& g = scene.Create("Follower");
    g.transform().SetPosition({9, 9, 9});
    auto& follow = g.Add<FollowOtherController>();
    follow.Offset = {0, 2, -1};
    Frames(2);
    ExpectNear(g.transform().position(), {9, 9, 9});
    follow.Target.Reset(&target);
    target.transform().SetPosition({1, 1, 1});
    Frames(1);
    // Target {1, 1, 1} plus offset {0, 2, -1} gives {1, 3, 0}. Once the target is destroyed the
    // follower must keep this place instead of falling back to the bare offset.
    ExpectNear(g.transform().position(), {1, 3, 0});
    scene.Destroy(target);
    Frames(2);
    ExpectNear(g.transform().position(), {1, 3, 0});
}

TEST_F(SmallBehaviours, HideAfterTimeWaitsItsFullTimeEachTimeItIsShown) {
    GameObject& a = scene.Create("A");
    a.Add<HideAfterTime>();
    GameObject& b = scene.Create("B");
    b.Add<HideAfterTimerController>();
    Seconds(1);
    // Hiding and showing restarts A's wait, while B keeps counting from its start. At the first
    // checks A has been shown for 1.5 s and B for 2.5 s. A is then still visible at 3.9 s and gone
    // at 4.1 s, which puts its full time at about four seconds.
    a.SetActive(false);
    a.SetActive(true);
    Seconds(1.5f);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());  // 2 s after it was first shown
    Seconds(2.4f);
    EXPECT_TRUE(a.activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(a.activeSelf());
}

TEST_F(SmallBehaviours, SpinAnglesWrapAndTheTurnStaysSteady) {
    GameObject& g = scene.Create("Spinner");
    auto& spin = g.Add<SpinController>();
    spin.YAxisSpeed = 3.f;
    // Near a million, neighbouring floats are 0.0625 apart, so small steps added to an unwrapped
    // angle would be rounded badly. The angle has to be brought back into one turn for the
    // steadiness check below to hold.
    spin.ya = 1e6f;  // as if it had spun for days
    scene.Frame(Time::fixedDeltaTime);
    const float turn = 6.2831853f;
    for (int i = 0; i < 500; ++i) scene.Frame(Time::fixedDeltaTime);
    EXPECT_GE(spin.ya, 0.f);
    EXPECT_LT(spin.ya, turn);
    // One step further turns by speed × step, not by a rounding jump.
    float before = spin.ya;
    scene.Frame(Time::fixedDeltaTime);
    // Adding a turn before fmod keeps the difference positive if the angle wrapped during this
    // step: from 6.27 to 0.05 gives about 0.063, not a large negative number.
    float step = std::fmod(spin.ya - before + turn, turn);
    EXPECT_NEAR(step, 3.f * Time::fixedDeltaTime, 1e-4f);
}

TEST_F(SmallBehaviours, RotateImageTurnsClockwiseFortyDegreesASecond) {
    GameObject& g = scene.Create("Image");
    auto& rot = g.Add<RotateImageController>();
    Seconds(1);
    EXPECT_NEAR(rot.Rotation, -40.f, 0.5f);
    // By now 21 s have passed, which is 840 degrees at 40 a second. The value stays above -360
    // only if whole turns are taken out.
    Seconds(20);
    EXPECT_GT(rot.Rotation, -360.f);
}

TEST_F(SmallBehaviours, RandPosPicksOneOfFivePlaces) {
    // The place is drawn at random, so twenty objects are tried to give several of the five places
    // a chance to appear. With a Range of 4 the whole-number places run from -2 to 2, which floats
    // hold exactly, so == is fine here.
    for (int i = 0; i < 20; ++i) {
        GameObject& g = scene.Create("Rand");
        g.Add<RandPosController>().Range = 4;
        Frames(1);
        Vec3 p = g.transform().localPosition();
        EXPECT_FLOAT_EQ(p.y, 0.47f);
        EXPECT_TRUE(p.x == -2 || p.x == -1 || p.x == 0 || p.x == 1 || p.x == 2) << p.x;
    }
}

TEST_F(SmallBehaviours, LookatCameraFacesTheMainCamera) {
    GameObject& cam = scene.Create("Cam");
    cam.Add<Camera>();
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({10, 0, 0});
    GameObject& g = scene.Create("Sign");
    g.Add<LookatCameraController>();
    Frames(1);
    ExpectNear(g.transform().forward(), {1, 0, 0});
}

TEST_F(SmallBehaviours, ViewportPositionsAreRelativeToTheCanvasCentre) {
    GameObject& ui = scene.Create("UI");
    auto& canvas = ui.Add<Canvas>();
    // The reference resolution equals the screen size, so canvas units match pixels. The viewport
    // corner {1, 1} is half a canvas from the centre, 540 by 960, and screen pixel {0, 0} is the
    // opposite corner.
    canvas.SetReferenceResolution({1080, 1920});
    ExpectNear(CanvasPositioningExtensions::ViewportToCanvasPosition(canvas, {0.5f, 0.5f, 0}), {0, 0, 0});
    ExpectNear(CanvasPositioningExtensions::ViewportToCanvasPosition(canvas, {1, 1, 0}), {540, 960, 0});
    ExpectNear(CanvasPositioningExtensions::ScreenToCanvasPosition(canvas, {0, 0}), {-540, -960, 0});
}

TEST_F(SmallBehaviours, TravelWorldToCanvasHidesWhatIsBehindTheCamera) {
    GameObject& cam = scene.Create("Cam");
    cam.Add<Camera>();
    cam.SetTag("MainCamera");
    GameObject& ui = scene.Create("UI");
    auto& canvas = ui.Add<Canvas>();
    GameObject& marker = scene.Create("Marker", &ui);
    marker.Add<RectTransform>();
    auto& image = marker.Add<Image>();
    auto& travel = marker.Add<TravelWorldToCanvas>();
    travel.Canvas.Reset(&canvas);
    GameObject& target = scene.Create("Target");
    travel.Target.Reset(&target);

    // Built from the camera's own forward direction, so the target is straight ahead whichever way
    // a new camera faces.
    Vec3 ahead = cam.transform().forward() * 10.f;
    target.transform().SetPosition(ahead);
    Frames(1);
    EXPECT_FALSE(travel.HiddenBehindCamera());
    EXPECT_TRUE(image.enabled());
    Vec2 centre = marker.Get<RectTransform>()->anchoredPosition();
    EXPECT_NEAR(centre.x, 0, 1e-2f);
    EXPECT_NEAR(centre.y, 0, 1e-2f);

    // A perspective projection mirrors points behind the camera to the opposite side, so the
    // sideways 3 would show up as a shifted marker if the position were still written.
    target.transform().SetPosition(ahead * -1.f + Vec3{3, 0, 0});
    Frames(1);
    EXPECT_TRUE(travel.HiddenBehindCamera());
    EXPECT_FALSE(image.enabled());
    // The mirrored spot is not taken up.
    EXPECT_NEAR(marker.Get<RectTransform>()->anchoredPosition().x, 0, 1e-2f);

    // Coming back into view must switch the image on again and let the position follow once more;
    // the sideways 3 now shows as a positive x.
    target.transform().SetPosition(ahead + Vec3{3, 0, 0});
    Frames(1);
    EXPECT_TRUE(image.enabled());
    EXPECT_GT(marker.Get<RectTransform>()->anchoredPosition().x, 0);
}

TEST_F(SmallBehaviours, DistanceAudioGrowsLouderAsTheCrewComesNear) {
    GameObject& crowd = scene.Create("Crowd");
    auto& player = crowd.Add<PlayerController>();
    Vec3 crew = player.AveragePos();
    GameObject& g = scene.Create("Waterfall");
    auto& sound = g.Add<AudioSource>();
    // A starting volume that matches none of the cases, so the first check passes only if the
    // controller has set it.
    sound.SetVolume(0.9f);
    auto& distance = g.Add<DistanceAudioController>();
    distance.Crowd.Reset(&player);
    // Volume falls in a straight line from 1 at the crew to 0 at a distance of 5: 2.5 away gives
    // 0.5 and 1 away gives 0.8. The order matters, since the case at 7 expects the 0 left by the
    // case at 5.
    struct Case {
        float away, volume;
    } cases[] = {{2.5f, 0.5f}, {0.f, 1.f}, {5.f, 0.f}, {7.f, 0.f}, {1.f, 0.8f}};
    // Beyond SoundScale the volume is left where it was.
    for (const Case& c : cases) {
        g.transform().SetPosition(crew + Vec3{c.away, 0, 0});
        Frames(1);
        EXPECT_NEAR(sound.volume(), c.volume, 1e-5f) << c.away;
    }
}

}  // namespace
}  // namespace ts::test
