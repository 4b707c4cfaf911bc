/*
 * Steps a floating text, a spinning icon and a blinking notice through their whole lives with
 * fixed frame lengths, so sizes, heights and the moment of hiding can be worked out from elapsed
 * time. The text and the notice start inactive and are woken by Show; the frames that follow
 * animate them until the object deactivates itself. The shared clock is reset before each test,
 * and each test gets a fresh scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/behaviours/BlinkController.h"
#include "game/behaviours/FloaterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "game/behaviours/SpriteController.h"
#include "engine/ui/Label.h"

namespace ts::test {
namespace {

class Floaters : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    Scene scene;
};

TEST_F(Floaters, TextPopsUpRisesAndVanishesAfterASecond) {
    GameObject& g = scene.Create("Floater");
    auto& text = g.Add<TextLabel3D>();
    auto& floater = g.Add<FloaterController>();
    floater.Text.Reset(&text);
    g.SetActive(false);
    floater.Show("+5");
    EXPECT_TRUE(g.activeSelf());
    EXPECT_EQ(text.text, "+5");
    EXPECT_EQ(g.transform().localScale(), (Vec3{0, 0, 0}));
    for (int i = 0; i < 10; ++i) scene.Frame(0.01f);  // 0.1 s: half grown
    EXPECT_NEAR(g.transform().localScale().x, 0.5f, 1e-4f);
    for (int i = 0; i < 20; ++i) scene.Frame(0.01f);
    EXPECT_EQ(g.transform().localScale().x, 1.f);
    EXPECT_NEAR(g.transform().position().y, 4 * 0.3f, 1e-3f);
    // With the 30 frames before, these make 99 frames or 0.99 s, just short of the end; the 0.02 s
    // frame then crosses one second whatever the rounding in the sum.
    for (int i = 0; i < 69; ++i) scene.Frame(0.01f);
    EXPECT_TRUE(g.activeSelf());
    scene.Frame(0.02f);
    EXPECT_FALSE(g.activeSelf());
}

TEST_F(Floaters, IconShowsThePickedSpriteAndSpinsTiltedBack) {
    GameObject& g = scene.Create("Icon");
    GameObject& mesh = scene.Create("Mesh", &g);
    auto& renderer = mesh.Add<MeshRenderer>();
    auto cut = std::make_shared<Material>(), bone = std::make_shared<Material>();
    auto& sprite = g.Add<SpriteController>();
    sprite.Sprites = {cut, bone};
    sprite.SpriteMesh.Reset(&mesh);
    sprite.Show(1);
    EXPECT_EQ(renderer.material, bone);
    sprite.Show(9);  // no such icon: shown, with the picture it had
    EXPECT_EQ(renderer.material, bone);
    for (int i = 0; i < 30; ++i) scene.Frame(0.01f);
    Vec3 e = mesh.transform().localRotation().EulerAngles();
    EXPECT_NEAR(e.x, 40.f, 0.05f);
    EXPECT_NEAR(e.z, 30.f, 0.05f);
    EXPECT_NEAR(g.transform().position().y, 2.5f * 0.3f, 1e-3f);
    for (int i = 0; i < 80; ++i) scene.Frame(0.01f);
    EXPECT_FALSE(g.activeSelf());
}

TEST_F(Floaters, ANoticeShownForTwoBlinksBlinksTwiceAndHides) {
    GameObject& g = scene.Create("Notice");
    auto& label = g.Add<Label>();
    auto& blink = g.Add<BlinkController>();
    g.SetActive(false);
    blink.Show(2);
    int offPhases = 0;
    bool wasOn = true;
    float t = 0;
    // The 10 s limit ends the loop if the notice fails to hide, so the test fails rather than
    // hangs.
    while (g.activeSelf() && t < 10.f) {
        scene.Frame(0.05f);
        t += 0.05f;
        // Counts changes from on to off, not frames spent off, so a dark second of twenty frames
        // adds one.
        if (wasOn && !label.enabled()) ++offPhases;
        wasOn = label.enabled();
    }
    EXPECT_FALSE(g.activeSelf());
    EXPECT_EQ(offPhases, 2);
    EXPECT_NEAR(t, 4.f, 0.06f);  // on 1 s, off 1 s, twice
}

}  // namespace
}  // namespace ts::test
