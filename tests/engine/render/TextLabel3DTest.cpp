#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel3D.h"

using namespace ts;

TEST(TextLabel3DTest, VisibleLabelsAreOnScreenInFrontAndFarthestFirst) {
    Platform::SetScreenSize(400, 800);
    Scene scene;
    Camera& cam = scene.Create("Cam").Add<Camera>();  // at the origin looking along +z
    auto label = [&](const char* name, Vec3 at, float worldHeight = 0) -> TextLabel3D& {
        GameObject& g = scene.Create(name);
        g.transform().SetPosition(at);
        auto& l = g.Add<TextLabel3D>();
        l.text = name;
        l.offset = {0, 0.5f, 0};
        l.worldHeight = worldHeight;
        return l;
    };
    label("near", {0, -0.5f, 5}, 1);
    label("far", {0, -0.5f, 20}, 1);
    label("behind", {0, 0, -5});
    label("offscreen", {100, 0, 5});
    label("hidden", {0, 0, 6}).gameObject().SetActive(false);
    label("empty", {0, 0, 7}).text.clear();

    auto v = TextLabel3D::CollectVisible(scene, cam);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].text, "far");
    EXPECT_EQ(v[1].text, "near");
    EXPECT_NEAR(v[1].position.x, 200, 0.5f);
    EXPECT_NEAR(v[1].position.y, 400, 0.5f);  // the offset lifts the anchor onto the axis
    EXPECT_NEAR(v[1].pixelSize / v[0].pixelSize, 4.f, 0.01f);
    Platform::Reset();
}

// A label sized in the world (a name tag) stops growing at its share of the screen's shorter side as the
// camera nears it, keeps its width room in proportion, and fades out before it reaches the lens.
TEST(TextLabel3DTest, ANearLabelIsCappedInSizeAndFadesOutAtTheLens) {
    Platform::SetScreenSize(400, 800);
    Scene scene;
    Camera& cam = scene.Create("Cam").Add<Camera>();
    const float perUnitAtOne = 800.f / (2.f * std::tan(cam.fieldOfView * kDeg2Rad * 0.5f));
    GameObject& g = scene.Create("Tag");
    auto& l = g.Add<TextLabel3D>();
    l.text = "Jill";
    l.worldHeight = 0.25f;
    l.maxWorldWidth = 1.f;
    l.maxScreenShare = 0.05f;  // 20 pixels on a screen 400 wide
    l.nearFade = 1.f;
    struct Case {
        float distance;
        float size;   // pixels; 0: not drawn at all
        float alpha;
    };
    const Case cases[] = {
        {20, 0.25f * perUnitAtOne / 20, 1},  // far: the world size, under the cap
        {5, 20, 1},                          // near: capped
        {1.5f, 20, 0.5f},                    // nearer: capped and half faded
        {0.8f, 0, 0},                        // at the lens: gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        g.transform().SetPosition({0, 0, c.distance});
        auto v = TextLabel3D::CollectVisible(scene, cam);
        if (c.size == 0) {
            EXPECT_TRUE(v.empty());
            continue;
        }
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NEAR(v[0].pixelSize, c.size, 0.01f);
        EXPECT_NEAR(v[0].maxWidth / v[0].pixelSize, l.maxWorldWidth / l.worldHeight, 0.01f);
        EXPECT_NEAR(v[0].color.a, c.alpha, 0.01f);
    }
    Platform::Reset();
}
