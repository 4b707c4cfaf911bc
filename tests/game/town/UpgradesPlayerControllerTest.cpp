/*
 * Plays a town walker through simulated frames with a synthetic mouse and checks its speed,
 * facing, pauses, camera placement and run animation. The fixture resets the global time, platform
 * and input state, builds ground, camera and player, then runs the walker past its starting pause.
 * Tests press and move through Drag, advance with Steps, and read results from the character
 * controller's velocity, the transforms or the walker's callbacks. The last test needs no walker:
 * it builds its own scene to check the arrow that points at a target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/town/FollowArrowController.h"
#include "game/town/UpgradesPlayerController.h"

using namespace ts;

namespace {

// A walker on open ground under a camera, driven by a synthetic mouse.
class WalkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Platform::Reset();
        // Portrait shape, whose centre (270, 480) is where Drag presses. The portrait camera
        // offsets and the pixel distances used below belong to this size.
        Platform::SetScreenSize(540, 960);
        Input::Reset();
        GameObject& ground = scene.Create("Ground");
        // With a height of 1 and its centre at -0.5, the box has its top at y = 0, the level at
        // which the players are created.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.Add<BoxCollider>(Vec3{200, 1, 200});
        GameObject& cam = scene.Create("Camera");
        cam.SetTag(Camera::kMainTag);
        camera = &cam.Add<Camera>();
        avatar = &scene.Create("Player");
        avatar->SetTag("Player");
        controller = &CharacterController::AddTo(*avatar, 0.35f, 1.8f);
        walker = &avatar->Add<UpgradesPlayerController>();
        Steps(60);  // past the second's pause after the first reset
    }
    void TearDown() override { Input::Reset(); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Frame(Time::fixedDeltaTime);
            Input::EndFrame();
        }
    }
    // A press at the centre held for a step, then the finger moved by drag pixels and held for n steps.
    void Drag(Vec2 drag, int n) {
        Input::SetMousePosition({270, 480});
        Input::SetMouseButton(0, true);
        // The press gets a frame of its own at the centre, so that the next position is read as an
        // offset from it. Moved before any frame, the finger would first be seen at the far point.
        Steps(1);
        Input::SetMousePosition({270 + drag.x, 480 + drag.y});
        Steps(n);
    }
    // Leaves out the vertical part, so that falling or settling on the ground does not count as
    // walking.
    float PlanarSpeed() const {
        Vec3 v = controller->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }

    Scene scene;
    Camera* camera = nullptr;
    GameObject* avatar = nullptr;
    CharacterController* controller = nullptr;
    UpgradesPlayerController* walker = nullptr;
};

TEST_F(WalkerTest, JoystickSpeedFollowsTheDragUpToFullDeflection) {
    struct Case {
        Vec2 drag;
        float speed;
    };
    // Speed grows with the length of the drag, not with its separate axes: 50 of 100 pixels gives
    // half of 4.86, and (120, -160) is 200 long, so it is capped just as (-200, 0) is.
    const Case cases[] = {
        {{0, 0}, 0.f},       // held without a drag: stands
        {{5, 0}, 0.f},       // inside the dead zone
        {{50, 0}, 2.43f},    // half way
        {{0, 100}, 4.86f},   // full deflection: 6 x 0.9 x 0.9
        {{-200, 0}, 4.86f},  // further is no faster
        {{120, -160}, 4.86f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drag.x << ", " << c.drag.y);
        Drag(c.drag, 10);
        EXPECT_NEAR(PlanarSpeed(), c.speed, 0.02f);
        Input::SetMouseButton(0, false);
        // Lets the walker coast to a stop, so that the next case starts from rest with a fresh
        // press.
        Steps(60);
    }
}

TEST_F(WalkerTest, ScreenUpWalksAlongPlusZAndTheAvatarFacesItsMotion) {
    Vec3 start = avatar->transform().position();
    Drag({0, 100}, 50);
    Vec3 moved = avatar->transform().position() - start;
    EXPECT_GT(moved.z, 4.f);
    EXPECT_NEAR(moved.x, 0.f, 0.01f);
    EXPECT_NEAR(avatar->transform().eulerAngles().y, 0.f, 0.5f);
    // The button is still down, so the drag is still measured from the first press at (270, 480):
    // this point is 100 pixels to its right, a full deflection.
    Input::SetMousePosition({370, 480});  // now right of the centre: +x, facing 90 degrees
    Steps(20);
    EXPECT_NEAR(avatar->transform().eulerAngles().y, 90.f, 0.5f);
}

TEST_F(WalkerTest, ReleasedItCoastsDownByATenthPerStepThenStopsFacingOn) {
    Drag({100, 0}, 20);
    Input::SetMouseButton(0, false);
    float before = PlanarSpeed();
    Steps(1);
    // One step after release, a full speed of 4.86 should have dropped to about 4.37.
    EXPECT_NEAR(PlanarSpeed(), before * 0.9f, 0.01f);
    Steps(30);
    // Decay alone would never reach zero: after 31 steps 4.86 x 0.9^31 is still about 0.18. The
    // exact comparison therefore needs the walker to cut off a small remaining speed.
    EXPECT_EQ(PlanarSpeed(), 0.f);
    EXPECT_NEAR(avatar->transform().eulerAngles().y, 90.f, 0.5f);
}

TEST_F(WalkerTest, SetPositionPlacesStillForASecondAndCameraFollows) {
    Drag({100, 0}, 20);
    walker->SetPosition({10, 0, 10});
    // No frame has run since SetPosition, so both the avatar and the camera must be moved inside
    // that call. The camera's z is 10 - 6 = 4.
    EXPECT_EQ(avatar->transform().position().x, 10.f);
    EXPECT_NEAR(camera->transform().position().y, 12.f, 1e-4f);  // portrait: 12 up, 6 back
    EXPECT_NEAR(camera->transform().position().z, 4.f, 1e-4f);
    Steps(45);  // still held, but paused
    EXPECT_NEAR(avatar->transform().position().x, 10.f, 1e-3f);
    // Makes 65 steps since the placing, which is past the pause. The button was not released in
    // between.
    Steps(20);
    EXPECT_GT(avatar->transform().position().x, 10.2f);  // the same press walks on after the pause
}

TEST_F(WalkerTest, TurningTheScreenSwitchesTheCameraHeightAtOnce) {
    EXPECT_FALSE(walker->Landscape());
    EXPECT_EQ(walker->CameraOffset().y, 12.f);
    Platform::SetScreenSize(960, 540);
    Steps(1);
    EXPECT_TRUE(walker->Landscape());
    EXPECT_EQ(walker->CameraOffset().y, 9.f);
    EXPECT_EQ(walker->CameraOffset().z, -4.5f);
    Vec3 p = avatar->transform().position();
    // Held against the full new height after a single frame, so a camera gliding from 12 down to 9
    // would fail here.
    EXPECT_NEAR(camera->transform().position().y, p.y + 9.f, 1e-3f);
}

TEST_F(WalkerTest, APressOnTheHudNeverWalks) {
    // Drag presses at y = 480, inside this area. The second press starts at 200 and ends at 300,
    // so it stays outside throughout.
    walker->IsOverHud = [](Vec2 p) { return p.y > 400; };
    Drag({0, 100}, 30);
    EXPECT_EQ(PlanarSpeed(), 0.f);
    Input::SetMouseButton(0, false);
    Steps(1);
    Input::SetMousePosition({270, 200});  // below the HUD this time
    Input::SetMouseButton(0, true);
    Steps(1);
    Input::SetMousePosition({270, 300});
    Steps(10);
    EXPECT_NEAR(PlanarSpeed(), 4.86f, 0.02f);
}

TEST_F(WalkerTest, TheJoystickPictureGoesWithTheTownEvenWhileTheFingerIsDown) {
    bool shown = false;
    walker->ShowInputGizmo = [&](bool show) { shown = show; };
    Drag({0, -80}, 5);
    ASSERT_TRUE(shown);
    // No frame follows, so hiding the picture and forgetting the finger must both happen during
    // deactivation itself. A deactivated walker could not be relied on to do it in a later update.
    avatar->SetActive(false);  // a plate started a game: the town is put away under the finger
    EXPECT_FALSE(shown);
    EXPECT_FALSE(walker->PrevMousePos());
}

TEST_F(WalkerTest, RunIsOnWhileTheAvatarMoves) {
    // A second walker whose model is known before its first frame.
    GameObject& runner = scene.Create("Runner");
    runner.transform().SetPosition({20, 0, 0});
    CharacterController::AddTo(runner, 0.35f, 1.8f);
    GameObject& model = scene.Create("Model", &runner);
    auto& animator = model.Add<Animator>();
    auto& w = runner.Add<UpgradesPlayerController>();
    w.PlayerModel.Reset(&model);
    Steps(60);
    // Both walkers read the same mouse, so this drag moves the runner as well as the fixture's
    // player.
    Drag({0, 100}, 10);
    EXPECT_TRUE(animator.GetBool("Run"));
    Input::SetMouseButton(0, false);
    Steps(40);
    EXPECT_FALSE(animator.GetBool("Run"));
    // Being placed elsewhere is a change of position but not a walk, so it must not switch the
    // animation on.
    w.SetPosition({20, 0, 5});
    EXPECT_FALSE(animator.GetBool("Run"));
}

TEST_F(WalkerTest, AWalkerWithoutItsPartsIsSafe) {
    GameObject& other = scene.Create("Bare");
    auto& bare = other.Add<UpgradesPlayerController>();
    bare.SetPosition({1, 2, 3});  // no character controller: nothing moves
    EXPECT_EQ(other.transform().position(), Vec3{});
    bare.SetArrowTarget({1, 0, 1});  // no arrow: nothing to point
    camera->gameObject().SetActive(false);
    walker->SetPosition({4, 0, 4});  // no main camera: placed all the same
    walker->ResetPlayer();
    EXPECT_EQ(avatar->transform().position().x, 4.f);
}

TEST(FollowArrow, HidesOnZeroAndPointsAtItsTargetFromTheFeet) {
    Time::Reset();
    Scene scene;
    GameObject& avatar = scene.Create("Player");
    avatar.transform().SetPosition({2, 0, 2});
    GameObject& arrowObject = scene.Create("Arrow");
    auto& arrow = arrowObject.Add<FollowArrowController>();
    arrow.Parent.Reset(&avatar);
    // A zero vector stands for having no target, so the arrow's object is switched off rather than
    // pointed at the origin.
    arrow.SetTarget({});
    EXPECT_FALSE(arrowObject.activeSelf());
    arrow.SetTarget({12, 0, 2});
    EXPECT_TRUE(arrowObject.activeSelf());
    scene.Frame(Time::fixedDeltaTime);
    // The avatar's feet are at y = 0 and the arrow floats 0.1 above them. From (2, 0, 2) the
    // target (12, 0, 2) lies straight along +x, hence 90 degrees.
    EXPECT_NEAR(arrowObject.transform().position().y, 0.1f, 1e-5f);
    EXPECT_NEAR(arrowObject.transform().eulerAngles().y, 90.f, 1e-3f);
}

}  // namespace
