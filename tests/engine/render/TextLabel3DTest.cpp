#include <gtest/gtest.h>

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
