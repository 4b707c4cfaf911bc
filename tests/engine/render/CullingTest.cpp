#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CullView.h"
#include "engine/render/Frustum.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinLod.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace ts;

namespace {

Bounds Box(Vec3 centre, float half) { return {centre - Vec3{half, half, half}, centre + Vec3{half, half, half}}; }

// A camera at the origin looking along +z (60° tall, square picture, 0.3 to 100 m).
struct CameraAtOrigin {
    Scene scene;
    Camera& camera = scene.Create("Camera").Add<Camera>();
    CameraAtOrigin() { camera.farClipPlane = 100.f; }
    CullView View() const { return CullView::Of(camera, 1.f); }
};

// A two-bone doll at x = 10 whose head can be sent anywhere; the coarse level is one box per bone.
struct Doll {
    Scene scene;
    GameObject& root = scene.Create("Doll");
    GameObject& hips = scene.Create("Hips", &root);
    GameObject& head = scene.Create("Head", &hips);
    SkinnedMeshRenderer& skin = root.Add<SkinnedMeshRenderer>();
    Doll() {
        head.transform().SetLocalPosition({0, 1, 0});
        auto mesh = std::make_shared<Mesh>();
        Primitives::AppendBox(*mesh, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 1, 1, 1}, 0);
        Primitives::AppendBox(*mesh, {0, 1, 0}, {0.2f, 0.2f, 0.2f}, {1, 1, 1, 1}, 1);
        skin.sharedMesh = mesh;
        skin.SetBones({&hips.transform(), &head.transform()});
    }
    Bounds World() {
        std::vector<Mat4> m;
        skin.ComputeSkinMatrices(m);
        return skin.WorldBounds(m);
    }
};

}  // namespace

TEST(CullingTest, TheCameraSeesWhatIsInFrontAndWithinItsPlanesOnly) {
    CameraAtOrigin c;
    CullView view = c.View();
    struct Case {
        const char* what;
        Bounds box;
        bool seen;
    };
    const Case cases[] = {
        {"straight ahead", Box({0, 0, 10}, 0.5f), true},
        {"behind the camera", Box({0, 0, -10}, 0.5f), false},
        {"beyond the far plane", Box({0, 0, 120}, 0.5f), false},
        {"straddling the far plane", Box({0, 0, 100}, 1.f), true},
        {"nearer than the near plane", Box({0, 0, 0.1f}, 0.05f), false},
        {"far off to the left", Box({-30, 0, 10}, 0.5f), false},
        {"far above", Box({0, 30, 10}, 0.5f), false},
        // tan 30° × 10 m ≈ 5.77 m: a box centred just outside the edge reaches back into view.
        {"poking in at the right edge", Box({6.2f, 0, 10}, 0.5f), true},
        {"just past the right edge", Box({6.6f, 0, 10}, 0.5f), false},
        {"a huge box around the camera", Box({0, 0, 0}, 500.f), true},
    };
    for (const Case& k : cases) EXPECT_EQ(view.Sees(k.box), k.seen) << k.what;

    // Turned round, the camera sees what was behind it.
    c.camera.transform().SetRotation(Quat::Euler(0, 180, 0));
    EXPECT_TRUE(c.View().Sees(Box({0, 0, -10}, 0.5f)));
    EXPECT_FALSE(c.View().Sees(Box({0, 0, 10}, 0.5f)));
}

TEST(CullingTest, AMovedBoxKeepsAllOfItsCornersInside) {
    Bounds unit{{-1, -2, -3}, {1, 2, 3}};
    Mat4 m = Mat4::TRS({5, 0, 0}, Quat::Euler(0, 90, 0), Vec3::One());
    Bounds b = TransformBounds(unit, m);
    for (float x : {-1.f, 1.f})
        for (float y : {-2.f, 2.f})
            for (float z : {-3.f, 3.f}) {
                Vec3 p = m.MultiplyPoint3x4({x, y, z});
                EXPECT_TRUE(b.Contains(p + (b.Center() - p) * 1e-4f)) << p.x << " " << p.y << " " << p.z;
            }
    // A quarter turn about y swaps the x and z extents.
    EXPECT_NEAR(b.Size().x, 6.f, 1e-4f);
    EXPECT_NEAR(b.Size().z, 2.f, 1e-4f);
    EXPECT_NEAR(b.Center().x, 5.f, 1e-4f);
}

TEST(CullingTest, ASkinnedBoxFollowsEveryBoneOfThePose) {
    Doll d;
    Bounds rest = d.World();
    EXPECT_NEAR(rest.min.y, -0.25f, 1e-4f);
    EXPECT_NEAR(rest.max.y, 1.1f, 1e-4f);
    // Only the head flies off: the box stretches to take it in and still holds the hips.
    d.head.transform().SetLocalPosition({0, 1, 40});
    Bounds posed = d.World();
    EXPECT_TRUE(posed.Contains({0, 0, 0}));
    EXPECT_TRUE(posed.Contains({0, 1, 40}));
    EXPECT_NEAR(posed.max.z, 40.1f, 1e-3f);
    // The renderer's own object moving takes the whole box along.
    d.root.transform().SetPosition({0, 0, -50});
    EXPECT_NEAR(d.World().min.z, -50.25f, 1e-3f);
}

TEST(CullingTest, ARendererGetsNoneOrTheDetailedOrTheCoarseMeshByViewAndDistance) {
    Doll d;
    auto coarse = std::make_shared<Mesh>();
    Primitives::AppendBox(*coarse, {0, 0.5f, 0}, {0.5f, 1.5f, 0.5f}, {1, 1, 1, 1}, 0);
    CameraAtOrigin c;
    using D = CullView::Detail;
    struct Case {
        const char* what;
        Vec3 at;
        bool withLod;
        bool shadows;
        D want;
    };
    const Case cases[] = {
        {"near, no coarse level", {0, 0, 5}, false, false, D::Full},
        {"far, no coarse level", {0, 0, 60}, false, false, D::Full},
        {"near", {0, 0, 5}, true, false, D::Full},
        {"just inside the distance", {0, 0, 19.f}, true, false, D::Full},
        {"beyond the distance", {0, 0, 30}, true, false, D::Coarse},
        {"behind the camera", {0, 0, -30}, true, false, D::Hidden},
        {"near, casting a shadow", {0, 0, 5}, true, true, D::Coarse},
        {"near, casting without a coarse level", {0, 0, 5}, false, true, D::Full},
    };
    for (const Case& k : cases) {
        d.root.transform().SetPosition(k.at);
        d.skin.lod = k.withLod ? SkinLod::Make(coarse, *d.skin.sharedMesh, 20.f) : nullptr;
        CullView view = c.View();
        view.shadows = k.shadows;
        EXPECT_EQ(view.Pick(d.skin, d.World()), k.want) << k.what;
    }
}

TEST(CullingTest, ACoarseVertexTakesItsColourFromTheSameBoneAndColourAtRest) {
    // Detailed: a red and a white box on bone 0 side by side, a blue box on bone 1 right on top of them.
    Mesh detailed;
    Primitives::AppendBox(detailed, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, {1, 0, 0, 1}, 0);
    Primitives::AppendBox(detailed, {0.3f, 0, 0}, {0.2f, 0.2f, 0.2f}, {1, 1, 1, 1}, 0);
    Primitives::AppendBox(detailed, {0.1f, 0, 0}, {0.2f, 0.2f, 0.2f}, {0, 0, 1, 1}, 1);
    auto coarse = std::make_shared<Mesh>();
    Primitives::AppendBox(*coarse, {0.1f, 0, 0}, {0.25f, 0.25f, 0.25f}, {1, 1, 1, 1}, 0);  // white, bone 0
    Primitives::AppendBox(*coarse, {0.1f, 0, 0}, {0.25f, 0.25f, 0.25f}, {0, 0, 1, 1}, 0);  // blue, bone 0
    auto lod = SkinLod::Make(coarse, detailed, 10.f);
    ASSERT_TRUE(lod);
    ASSERT_EQ(lod->colourSource.size(), coarse->vertices.size());
    size_t half = coarse->vertices.size() / 2;
    for (size_t v = 0; v < coarse->vertices.size(); ++v) {
        uint32_t s = lod->colourSource[v];
        ASSERT_LT(s, detailed.vertices.size());
        if (v < half) {
            // White on bone 0: the white box, though the red one and the blue bone are as near.
            EXPECT_EQ(detailed.boneIndices[s], 0);
            EXPECT_FLOAT_EQ(detailed.colors[s].g, 1.f);
        } else {
            // No blue on bone 0: the same bone wins over the same colour.
            EXPECT_EQ(detailed.boneIndices[s], 0);
        }
    }
    EXPECT_FALSE(SkinLod::Make(std::make_shared<Mesh>(), detailed, 10.f));
    EXPECT_FALSE(SkinLod::Make(coarse, Mesh{}, 10.f));
}
