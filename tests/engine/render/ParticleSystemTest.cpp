/*
 * Exercises a particle system's emission, motion, fading and lifetime, directly through Emit and
 * through scene frames. Quality level and time are global, so the fixture resets time before each
 * test and the platform after it.
 */
#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

using namespace ts;

namespace {
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Platform::Reset(); }
    Scene scene;
    GameObject& obj = scene.Create("Sparks");
    ParticleSystem& ps = obj.Add<ParticleSystem>();
};
}  // namespace

TEST_F(ParticleSystemTest, EmissionScalesWithQualityAndRespectsTheCap) {
    Platform::SetQualityLevel(2);
    EXPECT_EQ(ps.Emit(40), 40);
    Platform::SetQualityLevel(0);
    int low = ps.Emit(40);
    EXPECT_GT(low, 0);
    EXPECT_LT(low, 40);
    EXPECT_EQ(ps.Emit(1), 1);  // never thinned to nothing
    ps.scaleWithQuality = false;
    ps.maxParticles = 100;
    // The cap counts living particles, so only the room left by the three earlier calls is filled.
    EXPECT_EQ(ps.Emit(1000), 100 - 40 - low - 1);
    EXPECT_EQ(ps.particleCount(), 100u);
}

TEST_F(ParticleSystemTest, ParticlesFallUnderGravityFadeAndDie) {
    obj.transform().SetPosition({0, 10, 0});
    ps.startSpeed = {0, 0};
    ps.startLifetime = {1, 1};
    ps.gravityModifier = 1;
    ps.startColor = {1, 0, 0, 1};
    ps.endColor = {1, 0, 0, 0};
    ps.Emit(5);
    // 25 frames of 0.02 s make 0.5 s, a fall of about 1.23 and half the fade. The tolerance leaves
    // room for stepwise integration.
    for (int i = 0; i < 25; ++i) scene.Frame(0.02f);  // half a second
    ASSERT_EQ(ps.particleCount(), 5u);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.position.y, 10 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(ps.ColorAt(p).a, 0.5f, 0.05f);
    EXPECT_TRUE(ps.IsAlive());
    for (int i = 0; i < 30; ++i) scene.Frame(0.02f);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, ConeKeepsDirectionsAroundForwardAndBurstsOnActivation) {
    ps.coneAngle = 10;
    ps.startSpeed = {1, 1};
    ps.scaleWithQuality = false;
    ps.Emit(200);
    // At speed 1, z is the cosine of the angle off forward; the extra half degree absorbs
    // rounding.
    for (const Particle& p : ps.particles()) EXPECT_GT(p.velocity.z, std::cos(10.5f * kDeg2Rad));
    ps.Clear();
    ps.burstOnEnable = 12;
    // The object is already active, so it must go off first for activation to trigger the burst.
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_EQ(ps.particleCount(), 12u);
}

TEST_F(ParticleSystemTest, AliveWhileAChildSystemStillHasParticles) {
    GameObject& child = scene.Create("Smoke", &obj);
    auto& smoke = child.Add<ParticleSystem>();
    EXPECT_FALSE(ps.IsAlive());
    smoke.Emit(3);
    EXPECT_TRUE(ps.IsAlive());
    EXPECT_FALSE(ps.IsAlive(false));
}
