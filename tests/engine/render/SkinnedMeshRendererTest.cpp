#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace ts;

namespace {

// Two boxes, one per bone, the second with a vertex that names a bone that does not exist.
struct TwoBoneDoll {
    Scene scene;
    GameObject& root = scene.Create("Doll");
    GameObject& hips = scene.Create("Hips", &root);
    GameObject& head = scene.Create("Head", &hips);
    SkinnedMeshRenderer& skin = root.Add<SkinnedMeshRenderer>();
    TwoBoneDoll() {
        root.transform().SetPosition({10, 0, 0});
        head.transform().SetLocalPosition({0, 1, 0});
        auto mesh = std::make_shared<Mesh>();
        Primitives::AppendBox(*mesh, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {}, 0);
        Primitives::AppendBox(*mesh, {0, 1, 0}, {0.2f, 0.2f, 0.2f}, {}, 1);
        mesh->boneIndices.back() = 9;
        skin.sharedMesh = mesh;
        skin.SetBones({&hips.transform(), &head.transform()});
    }
};

}  // namespace

TEST(SkinnedMeshRendererTest, VerticesFollowTheirOwnBoneFromTheBindPose) {
    TwoBoneDoll d;
    auto bind = d.skin.WorldVertices();
    ASSERT_EQ(bind.size(), 48u);
    EXPECT_NEAR(bind[0].x, d.skin.sharedMesh->vertices[0].x + 10, 1e-5f);  // bound where it was modelled

    d.head.transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    d.head.transform().SetLocalPosition({0, 2, 0});
    d.hips.transform().SetLocalPosition({0, 0, 3});
    auto posed = d.skin.WorldVertices();
    for (size_t i = 0; i < 24; ++i) {  // hips box: moved 3 along z, nothing else
        EXPECT_NEAR(posed[i].z, bind[i].z + 3, 1e-4f);
        EXPECT_NEAR(posed[i].x, bind[i].x, 1e-4f);
    }
    // Head box centre: hips (10,0,3) + head local (0,2,0).
    Vec3 c{};
    for (size_t i = 24; i < 47; ++i) c += posed[i];
    c = c / 23.f;
    EXPECT_NEAR(c.x, 10, 0.05f);
    EXPECT_NEAR(c.y, 2, 0.05f);
    EXPECT_NEAR(c.z, 3, 0.05f);
    // The stray vertex follows the renderer itself.
    EXPECT_NEAR(posed[47].x, bind[47].x, 1e-5f);
    EXPECT_NEAR(posed[47].z, bind[47].z, 1e-5f);
}

TEST(SkinnedMeshRendererTest, DestroyedBoneFallsBackToTheRendererPose) {
    TwoBoneDoll d;
    auto bind = d.skin.WorldVertices();
    d.scene.DestroyImmediate(d.head);
    EXPECT_EQ(d.skin.bone(1), nullptr);
    d.root.transform().SetPosition({10, 5, 0});
    auto posed = d.skin.WorldVertices();
    EXPECT_NEAR(posed[30].y, bind[30].y + 5, 1e-4f);
}
