#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"

namespace ts {

namespace {
std::shared_ptr<const AnimationClip> Clip(const char* name, bool loop, float length, float endAngle) {
    return AnimationClip::FromKeyPoses(name, loop, {{0, {Quat::Identity()}}, {length, {Quat::Euler(0, 0, endAngle)}}});
}
// One animated bone under a root.
struct Rig {
    Scene scene;
    GameObject& root = scene.Create("Root");
    GameObject& arm = scene.Create("Arm", &root);
    Animator& animator = root.Add<Animator>();
    Rig() { animator.SetBones({&arm.transform()}); }
};
float ZAngle(const Transform& t) {
    float z = t.localRotation().EulerAngles().z;
    return z > 180 ? z - 360 : z;
}
}  // namespace

TEST(AnimatorTest, SamplesKeysAndWrapsLoops) {
    auto idle = Clip("Idle", true, 2.f, 40.f);
    EXPECT_NEAR(Angle(idle->Sample(0, 1.f), Quat::Euler(0, 0, 20)), 0.f, 0.1f);
    EXPECT_NEAR(Angle(idle->Sample(0, 3.f), Quat::Euler(0, 0, 20)), 0.f, 0.1f);
    EXPECT_EQ(idle->Sample(5, 1.f), Quat::Identity());  // a bone the clip does not know stays put
}

TEST(AnimatorTest, TriggerPlaysTheClipCrossFadesAndFallsBackToTheDefault) {
    Rig rig;
    Animator& animator = rig.animator;
    GameObject& arm = rig.arm;
    animator.AddClip(Clip("Idle", true, 1.f, 0.f));
    animator.AddClip(Clip("Wave", false, 1.f, 90.f));
    animator.crossFade = 0.2f;
    animator.SetTrigger("Wave");
    EXPECT_EQ(animator.currentClip(), "Wave");
    animator.Advance(0.1f);  // half way through the fade from the idle pose
    EXPECT_NEAR(ZAngle(arm.transform()), 4.5f, 0.1f);
    animator.Advance(0.4f);
    EXPECT_NEAR(ZAngle(arm.transform()), 45.f, 0.1f);
    animator.Advance(0.6f);
    EXPECT_EQ(animator.currentClip(), "Idle");
    animator.SetTrigger("Dance");  // unknown: logged, nothing changes
    EXPECT_EQ(animator.currentClip(), "Idle");
}

TEST(AnimatorTest, SwitchedOffItLeavesTheBonesAlone) {
    Rig rig;
    Animator& animator = rig.animator;
    GameObject& arm = rig.arm;
    animator.AddClip(Clip("Idle", true, 1.f, 90.f));
    animator.SetEnabled(false);
    arm.transform().SetLocalRotation(Quat::Euler(10, 0, 0));
    for (int i = 0; i < 10; ++i) rig.scene.Frame(0.05f);
    EXPECT_EQ(arm.transform().localRotation(), Quat::Euler(10, 0, 0));
    animator.SetBool("Grounded", true);
    EXPECT_TRUE(animator.GetBool("Grounded"));
    EXPECT_FALSE(animator.GetBool("Other"));
}

}  // namespace ts

namespace ts {

// Bool parameters hold their clip looped while on; the one switched on last wins; all off goes back
// to the default; triggers play once over whatever holds.
TEST(AnimatorTest, BoolParametersHoldTheirClips) {
    Rig rig;
    Animator& a = rig.animator;
    a.crossFade = 0;
    for (auto [name, angle] : {std::pair{"Idle", 0.f}, {"Walk", 30.f}, {"Attack", 60.f}, {"Wave", 90.f}})
        a.AddClip(Clip(name, false, 1.f, angle));
    a.BindBool("isWalking", "Walk");
    a.BindBool("isAttacking", "Attack");
    struct Step {
        const char* parameter;
        bool value;
        const char* clip;
    };
    const Step steps[] = {
        {"isWalking", true, "Walk"},   {"isAttacking", true, "Attack"}, {"isAttacking", false, "Walk"},
        {"isWalking", false, "Idle"},  {"isWalking", true, "Walk"},     {"Unbound", true, "Walk"},
    };
    for (const Step& s : steps) {
        a.SetBool(s.parameter, s.value);
        EXPECT_EQ(a.currentClip(), s.clip) << s.parameter << " " << s.value;
    }
    a.Advance(2.5f);  // held clips loop past their end
    EXPECT_EQ(a.currentClip(), "Walk");
    a.SetTrigger("Wave");
    a.Advance(0.5f);
    EXPECT_EQ(a.currentClip(), "Wave");
    a.Advance(0.6f);  // once over, back to what the parameters hold
    EXPECT_EQ(a.currentClip(), "Walk");
    a.ResetBools();
    EXPECT_EQ(a.currentClip(), "Idle");
    EXPECT_FALSE(a.GetBool("isWalking"));
}

}  // namespace ts
