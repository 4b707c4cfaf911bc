/*
 * Runs a scene with renderers but no GL context, then checks how mesh data is repaired when it is
 * flattened into index and vertex arrays. The headless runs continue one another on the same
 * scene, so frame counts and the global clock add up across them.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlMesh.h"

using namespace ts;

namespace {
struct Counter : Behaviour {
    int frames = 0;
    void Update() override { ++frames; }
};
}  // namespace

TEST(HeadlessRenderTest, SceneRunsWithRenderersButNoContext) {
    Time::Reset();
    Scene scene;
    scene.Create("Cam").Add<Camera>();
    GameObject& cube = scene.Create("Cube");
    cube.Add<MeshFilter>(Primitives::Cube());
    cube.Add<MeshRenderer>(std::make_shared<Material>());
    auto& counter = cube.Add<Counter>();

    // The condition ends this run at 30 frames, well before the limit of 1000. The next run adds
    // 12, giving 42 updates and 42 / 60 = 0.7 seconds.
    EXPECT_EQ(App::RunHeadless(scene, [&] { return counter.frames >= 30; }, 1000), 30);
    EXPECT_EQ(App::RunHeadless(scene, 12), 12);
    EXPECT_EQ(counter.frames, 42);
    EXPECT_TRUE(Platform::headless());
    EXPECT_NEAR(Time::time, 42.0 / 60.0, 1e-4);
    // Asking to draw without a GL context is refused, not fatal.
    EXPECT_FALSE(Renderer::Of(scene).Render(64, 64));
    EXPECT_EQ(&Renderer::Of(scene), scene.GetSystem<Renderer>());
    DrawLists lists = Renderer::Of(scene).Collect();
    EXPECT_EQ(lists.meshes.size(), 1u);
    cube.SetActive(false);
    EXPECT_TRUE(Renderer::Of(scene).Collect().meshes.empty());
    // The headless flag is global and still set here, so it is cleared for later tests.
    Platform::Reset();
}

TEST(HeadlessRenderTest, BrokenIndicesAndShortAttributeArraysAreRepaired) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals = {{0, 0, 1}};  // short
    m.triangles = {0, 1, 2, 0, 2, 7, 1, 2};  // one good, one pointing past the end, a stray pair
    std::vector<uint32_t> idx;
    EXPECT_EQ(MeshArrays::ValidIndices(m, idx), 1u);
    EXPECT_EQ(idx, (std::vector<uint32_t>{0, 1, 2}));
    std::vector<float> v;
    MeshArrays::Interleave(m, v);
    // Three vertices at 12 floats each; vertex 1 therefore starts at index 12.
    ASSERT_EQ(v.size(), 36u);
    EXPECT_EQ(v[12 + 4], 1.f);   // default normal (0,1,0) for vertex 1
    EXPECT_EQ(v[12 + 6], 1.f);   // default white colour
}
