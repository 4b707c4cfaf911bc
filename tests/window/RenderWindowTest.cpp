/*
 * Draws small scenes through the window fixture and checks both the pixels that come back and the
 * renderer's own counters. A typical test builds a camera, a light and a few objects in scene(),
 * gets a bitmap from RenderFrame(), projects known world points with WorldToScreenPoint and
 * samples the bitmap there with PixelAt. Renderer::Of(scene()).stats() is read after the frame it
 * should describe, and copied when two frames are compared. Quality level and fog are set through
 * static members of Platform and RenderSettings rather than on the scene.
 */
#include <filesystem>

#include "engine/app/App.h"
#include "engine/render/CullView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "window/WindowFixture.h"
#include "support/TempFolder.h"

using namespace ts;
using namespace ts::testing;

TEST_F(WindowTest, LitCubeShowsItsColourInTheMiddleOnTheBackground) {
    Camera& cam = AddCameraAndLight({0, 0, 0.5f, 1});
    AddCube({0, 0, 0}, std::make_shared<Material>(Color{1, 0, 0, 1}));
    Bitmap img = RenderFrame();
    ASSERT_EQ(img.width, kWidth);
    // The sample positions come from the camera's own projection, so the test holds for any window
    // size and camera distance that keeps the cube in view.
    Vec3 centre = cam.WorldToScreenPoint({0, 0, 0});
    Color mid = PixelAt(img, centre.x, centre.y);
    // Facing the light head on: full red plus a little ambient.
    EXPECT_GT(mid.r, 0.9f);
    EXPECT_LT(mid.g, 0.05f);
    EXPECT_TRUE(Near(PixelAt(img, 2, 2), {0, 0, 0.5f}));
    EXPECT_TRUE(Near(PixelAt(img, kWidth - 3, kHeight - 3), {0, 0, 0.5f}));
    // Just outside the cube's projected edge the background shows again.
    Vec3 edge = cam.WorldToScreenPoint({0.5f, 0, -0.5f});
    // Three pixels to either side of the edge keep the samples off the boundary itself, where
    // rounding could pick either colour.
    EXPECT_TRUE(Near(PixelAt(img, edge.x + 3, centre.y), {0, 0, 0.5f}));
    EXPECT_GT(PixelAt(img, edge.x - 3, centre.y).r, 0.9f);
    EXPECT_EQ(Renderer::Of(scene()).stats().meshInstances, 1);
}

TEST_F(WindowTest, UnlitAndShadedFacesDiffer) {
    Camera& cam = AddCameraAndLight();
    // Light 60° off the view axis: the lit face gets cos 60° of it, the unlit one its plain colour.
    scene().FindObjectOfType<Light>()->transform().SetRotation(Quat::Euler(0, 60, 0));
    AddCube({-1.2f, 0, 0}, std::make_shared<Material>(Color{0, 1, 0, 1}));
    auto unlitMat = std::make_shared<Material>(Color{0, 1, 0, 1});
    unlitMat->unlit = true;
    AddCube({1.2f, 0, 0}, unlitMat);
    Bitmap img = RenderFrame();
    Vec3 a = cam.WorldToScreenPoint({-1.2f, 0, -0.3f}), b = cam.WorldToScreenPoint({1.2f, 0, -0.3f});
    float litG = PixelAt(img, a.x, a.y).g, unlitG = PixelAt(img, b.x, b.y).g;
    EXPECT_GT(unlitG, 0.95f);
    // 0.1 is the ambient share and 0.5 is cos 60°, so green must land between 0.57 and 0.63. The
    // unlit cube has the same colour, which leaves the lighting as the only difference.
    EXPECT_NEAR(litG, 0.1f + 0.5f, 0.03f);
}

TEST_F(WindowTest, VertexColoursPaintTheMeshWhenTheMaterialAsksForThem) {
    Camera& cam = AddCameraAndLight();
    auto mesh = std::make_shared<Mesh>();
    // The boxes are one unit wide and centred 1.2 apart, so they cover x from -1.1 to -0.1 and
    // from 0.1 to 1.1 without touching. Both belong to one mesh with one material, so only the
    // vertex colours can tell them apart.
    Primitives::AppendBox(*mesh, {-0.6f, 0, 0}, {1, 1, 1}, {0, 1, 0, 1});
    Primitives::AppendBox(*mesh, {0.6f, 0, 0}, {1, 1, 1}, {0, 0, 1, 1});
    // This mesh is drawn by a plain MeshRenderer with no bones, so the bone indices that go with
    // skinned boxes are dropped.
    mesh->boneIndices.clear();
    auto mat = std::make_shared<Material>();
    mat->vertexColors = true;
    mat->unlit = true;
    GameObject& g = scene().Create("Painted");
    g.Add<MeshFilter>(mesh);
    g.Add<MeshRenderer>(mat);
    Bitmap img = RenderFrame();
    Vec3 l = cam.WorldToScreenPoint({-0.6f, 0, -0.5f}), r = cam.WorldToScreenPoint({0.6f, 0, -0.5f});
    EXPECT_TRUE(Near(PixelAt(img, l.x, l.y), {0, 1, 0}));
    EXPECT_TRUE(Near(PixelAt(img, r.x, r.y), {0, 0, 1}));

    // Repainting and marking the mesh changed shows the new colour next frame.
    for (auto& c : mesh->colors) c = {1, 1, 0, 1};
    mesh->MarkChanged();
    img = RenderFrame();
    EXPECT_TRUE(Near(PixelAt(img, l.x, l.y), {1, 1, 0}));
    // Without vertex colours the material colour alone shows.
    mat->vertexColors = false;
    img = RenderFrame();
    EXPECT_TRUE(Near(PixelAt(img, l.x, l.y), {1, 1, 1}));
}

TEST_F(WindowTest, RepeatedCubesCostTheSameDrawCallsAtAnyCount) {
    Camera& cam = AddCameraAndLight();
    cam.transform().SetPosition({0, 0, -60});
    auto mat = std::make_shared<Material>(Color{1, 0.5f, 0, 1});
    auto mesh = Primitives::Cube({0.8f, 0.8f, 0.8f});
    int placed = 0;
    auto addGrid = [&](int n) {
        // The counter is captured by reference and carries on between calls, so the second batch
        // starts at cube 9 instead of stacking on the first. Each row holds 30 cubes: number 9
        // goes to (-6, -15) and number 899, the last, to (14, 14).
        for (int k = 0; k < n; ++k, ++placed) {
            int i = placed;
            GameObject& g = scene().Create("Block");
            g.transform().SetPosition({static_cast<float>(i % 30) - 15.f, static_cast<float>(i / 30) - 15.f, 0});
            g.Add<MeshFilter>(mesh);
            g.Add<MeshRenderer>(mat);
        }
    };
    addGrid(9);
    RenderFrame();
    // Kept as a copy, so the frame with 900 cubes can't change the numbers it is compared with.
    RenderStats few = Renderer::Of(scene()).stats();
    addGrid(891);
    Bitmap img = RenderFrame();
    RenderStats many = Renderer::Of(scene()).stats();
    EXPECT_EQ(few.meshInstances, 9);
    EXPECT_EQ(many.meshInstances, 900);
    EXPECT_EQ(many.drawCalls, few.drawCalls);
    // A cube has six faces of two triangles each. Counting all 10800 shows that the equal draw
    // calls don't come from leaving cubes out.
    EXPECT_EQ(many.triangles, 900 * 12);
    // Cubes across the whole grid are drawn, not only the first few.
    Vec3 far = cam.WorldToScreenPoint({14, 14, -0.4f});
    EXPECT_GT(PixelAt(img, far.x, far.y).r, 0.5f);
}

namespace {
// A crude 11-part doll: one box per bone, all in one rigidly skinned mesh.
SkinnedMeshRenderer& AddDoll(Scene& scene, Vec3 at, std::shared_ptr<Material> mat) {
    // Each call builds a new mesh, so painting one doll leaves the others alone even when they
    // share a material. The bones are children of the root and move with it.
    GameObject& root = scene.Create("Doll");
    root.transform().SetPosition(at);
    std::vector<Transform*> bones;
    auto mesh = std::make_shared<Mesh>();
    for (int b = 0; b < 11; ++b) {
        GameObject& bone = scene.Create("Bone", &root);
        // Bones stand 0.25 apart: bone 0 at y = -1.2, bone 5 at 0.05 and bone 10 at 1.3. The boxes
        // are 0.22 high, which leaves a 0.03 gap between neighbours.
        Vec3 local{0.f, 0.25f * static_cast<float>(b) - 1.2f, 0.f};
        bone.transform().SetLocalPosition(local);
        bones.push_back(&bone.transform());
        // The box is centred where its bone stands and carries the bone's number. That number has
        // to match the bone's place in the list given to SetBones, or a box would follow the wrong
        // bone.
        Primitives::AppendBox(*mesh, local, {0.5f, 0.22f, 0.5f}, {1, 1, 1, 1}, static_cast<uint8_t>(b));
    }
    auto& skin = root.Add<SkinnedMeshRenderer>();
    skin.sharedMesh = mesh;
    skin.material = std::move(mat);
    skin.SetBones(bones);
    return skin;
}
}  // namespace

TEST_F(WindowTest, SkinnedDollsFollowTheirBonesInOneBatchAndShowPaintedBlood) {
    Camera& cam = AddCameraAndLight();
    cam.transform().SetPosition({0, 0, -12});
    auto mat = std::make_shared<Material>(Color{1, 1, 1, 1});
    mat->vertexColors = true;
    mat->unlit = true;
    SkinnedMeshRenderer& first = AddDoll(scene(), {-3, 0, 0}, mat);
    AddDoll(scene(), {3, 0, 0}, mat);
    RenderFrame();
    int twoDolls = Renderer::Of(scene()).stats().drawCalls;
    // These stand in a line behind the first two, at x = 0 and z from 20 to 117. They raise the
    // number of dolls to 100 while the draw calls must stay as they were for two.
    for (int i = 0; i < 98; ++i) AddDoll(scene(), {0, 0, 20.f + static_cast<float>(i)}, mat);

    // Move the first doll's top bone away to the side; its box must follow.
    Transform* top = first.bone(10);
    // The position is local to a root at x = -3, so the box ends up at (-0.5, 1.3, 0) in the
    // world. The line of sight through it has drifted to about x = -1.36 by z = 20, clear of the
    // 0.25 half width of the dolls behind, so a white pixel there can only be the moved box.
    top->SetLocalPosition({2.5f, 1.3f, 0});
    Bitmap img = RenderFrame();
    EXPECT_EQ(Renderer::Of(scene()).stats().drawCalls, twoDolls);
    EXPECT_EQ(Renderer::Of(scene()).stats().skinnedRenderers, 100);
    // The boxes are 0.5 deep, so stepping back 0.25 in z gives a point on the face towards the
    // camera.
    Vec3 moved = cam.WorldToScreenPoint(top->position() - Vec3{0, 0, 0.25f});
    EXPECT_TRUE(Near(PixelAt(img, moved.x, moved.y), {1, 1, 1}));

    // Blood on the first doll's hips only.
    Vec3 hips = cam.WorldToScreenPoint(first.bone(5)->position() - Vec3{0, 0, 0.25f});
    EXPECT_TRUE(Near(PixelAt(img, hips.x, hips.y), {1, 1, 1}));
    Mesh& m = *first.sharedMesh;
    for (size_t v = 0; v < m.vertices.size(); ++v)
        if (m.boneIndices[v] == 5) m.colors[v] = {0.6f, 0, 0, 1};
    m.MarkChanged();
    img = RenderFrame();
    EXPECT_TRUE(Near(PixelAt(img, hips.x, hips.y), {0.6f, 0, 0}));
    // The second doll's root is at y = 0, so the local height of a bone is also its world height.
    // Its pixel must stay white, because the blood went into the first doll's own mesh.
    Vec3 other = cam.WorldToScreenPoint({3, first.bone(5)->localPosition().y, -0.25f});
    EXPECT_TRUE(Near(PixelAt(img, other.x, other.y), {1, 1, 1}));
}

TEST_F(WindowTest, FarDollsDrawTheirCoarseLevelWithTheDetailedPaintAndUnseenOnesAreSkipped) {
    Camera& cam = AddCameraAndLight();
    cam.transform().SetPosition({0, 0, -12});
    auto mat = std::make_shared<Material>(Color{1, 1, 1, 1});
    mat->vertexColors = true;
    mat->unlit = true;
    // The coarse level: one wide box on the bottom bone, so where it is drawn is plain to see.
    auto coarse = std::make_shared<Mesh>();
    Primitives::AppendBox(*coarse, {0, 0, 0}, {2.f, 2.7f, 0.5f}, {1, 1, 1, 1}, 0);
    SkinnedMeshRenderer& near = AddDoll(scene(), {-1.5f, 0, -8}, mat);
    SkinnedMeshRenderer& far = AddDoll(scene(), {3, 0, 0}, mat);
    SkinnedMeshRenderer& behind = AddDoll(scene(), {0, 0, -30}, mat);
    // The camera is about 4.3 units from the near doll and 12.4 from the far one, so the switch at
    // 10 falls between them. All three share the coarse mesh but pass their own detailed one.
    for (SkinnedMeshRenderer* r : {&near, &far, &behind}) r->lod = SkinLod::Make(coarse, *r->sharedMesh, 10.f);
    int detailed = static_cast<int>(near.sharedMesh->TriangleCount());

    // The far doll's bottom part bleeds on its detailed mesh; its coarse box shows the blood.
    Mesh& m = *far.sharedMesh;
    // The coarse box itself is white and the paint is applied after SkinLod::Make, so red on it
    // proves that later changes to the detailed mesh's colours get through.
    for (size_t v = 0; v < m.vertices.size(); ++v)
        if (m.boneIndices[v] == 0) m.colors[v] = {0.6f, 0, 0, 1};
    m.MarkChanged();
    Bitmap img = RenderFrame();
    RenderStats s = Renderer::Of(scene()).stats();
    // The doll at z = -30 is behind the camera at z = -12: it counts as culled and adds neither to
    // the drawn renderers nor to the triangles.
    EXPECT_EQ(s.skinnedRenderers, 2);
    EXPECT_EQ(s.skinnedCoarse, 1);
    EXPECT_EQ(s.culled, 1);
    EXPECT_EQ(s.triangles, detailed + static_cast<int>(coarse->TriangleCount()));
    // Beside the detailed doll's column, where only the wide coarse box reaches.
    Vec3 side = cam.WorldToScreenPoint({3.7f, 0.5f, -0.25f});
    EXPECT_TRUE(Near(PixelAt(img, side.x, side.y), {0.6f, 0, 0}));
    Vec3 nearSide = cam.WorldToScreenPoint({-1.5f + 0.7f, 0.5f, -8.25f});
    EXPECT_TRUE(Near(PixelAt(img, nearSide.x, nearSide.y), {0, 0, 0}));

    // Walking up to the far doll brings its detailed mesh back.
    cam.transform().SetPosition({3, 0, -5});
    img = RenderFrame();
    EXPECT_EQ(Renderer::Of(scene()).stats().skinnedCoarse, 0);
    side = cam.WorldToScreenPoint({3.7f, 0.5f, -0.25f});
    EXPECT_TRUE(Near(PixelAt(img, side.x, side.y), {0, 0, 0}));
}

TEST_F(WindowTest, CastersOutsideTheViewAreNotDrawnButStillCastTheirShadowsIntoIt) {
    Camera& cam = AddSunlitFloor();
    // High above the middle of the floor, out of the top of the picture: first a doll, then a cube.
    SkinnedMeshRenderer& doll = AddDoll(scene(), {0, 12, 0}, std::make_shared<Material>(Color{1, 0, 0, 1}));
    Vec3 under = cam.WorldToScreenPoint({0, 0, 0});
    // The whole test rests on the caster being out of view. The box checked here encloses both the
    // doll, which reaches from about y = 10.7 to 13.4, and the flat cube that replaces it.
    ASSERT_FALSE(CullView::Of(cam, cam.aspect()).Sees({{-1, 10, -1}, {1, 14, 1}}));

    Bitmap img = RenderFrame();
    EXPECT_EQ(Renderer::Of(scene()).stats().skinnedRenderers, 0);
    EXPECT_LT(PixelAt(img, under.x, under.y).r, 0.3f);

    // With the doll switched off the same spot must turn bright again, which shows that the
    // darkness was its shadow and not a dark floor.
    doll.SetEnabled(false);
    img = RenderFrame();
    EXPECT_GT(PixelAt(img, under.x, under.y).r, 0.9f);
    AddCube({0, 12, 0}, std::make_shared<Material>(Color{1, 0, 0, 1}), {1.5f, 0.2f, 1.5f});
    img = RenderFrame();
    EXPECT_EQ(Renderer::Of(scene()).stats().meshInstances, 1) << "only the floor is in view";
    EXPECT_LT(PixelAt(img, under.x, under.y).r, 0.3f);
}

TEST_F(WindowTest, ParticleBurstDrawsInOneCallAndFades) {
    Camera& cam = AddCameraAndLight();
    GameObject& fx = scene().Create("Burst");
    auto& ps = fx.Add<ParticleSystem>();
    // Without speed the particles stay at the origin, right where the middle pixel is read.
    ps.startSpeed = {0, 0};
    ps.startSize = {1.5f, 1.5f};
    ps.startLifetime = {1, 1};
    ps.startColor = ps.endColor = {1, 1, 0, 1};
    ps.Emit(50);
    Bitmap img = RenderFrame();
    RenderStats s = Renderer::Of(scene()).stats();
    EXPECT_EQ(s.particles, 50);
    EXPECT_EQ(s.drawCalls, 1);
    Vec3 c = cam.WorldToScreenPoint({0, 0, 0});
    Color mid = PixelAt(img, c.x, c.y);
    EXPECT_GT(mid.r, 0.9f);
    EXPECT_GT(mid.g, 0.9f);
    EXPECT_TRUE(Near(PixelAt(img, 2, 2), {0, 0, 0}));
    // 60 steps of 0.02 s make 1.2 s, past the lifetime of 1, so no particle may be left.
    for (int i = 0; i < 60; ++i) scene().Frame(0.02f);
    img = RenderFrame();
    EXPECT_EQ(Renderer::Of(scene()).stats().particles, 0);
    EXPECT_TRUE(Near(PixelAt(img, c.x, c.y), {0, 0, 0}));
}

TEST_F(WindowTest, ResizingChangesTheViewportAndTheScreenSize) {
    Camera& cam = AddCameraAndLight({0, 0, 0.5f, 1});
    AddCube({0, 0, 0}, std::make_shared<Material>(Color{1, 0, 0, 1}), {0.4f, 0.4f, 0.4f});
    window().SetSize(90, 200);
    // Events are polled before the sizes are compared, so that the resize has been handled. The
    // checks use the drawable size and not 90 × 200, since the two can differ on high-density
    // displays.
    window().PollEvents();
    EXPECT_EQ(Platform::screenWidth(), window().drawableWidth());
    EXPECT_EQ(Platform::screenHeight(), window().drawableHeight());
    Bitmap img = RenderFrame();
    ASSERT_EQ(img.width, window().drawableWidth());
    ASSERT_EQ(img.height, window().drawableHeight());
    Vec3 c = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(c.x, img.width / 2.f, 1.f);
    EXPECT_GT(PixelAt(img, c.x, c.y).r, 0.9f);
    EXPECT_TRUE(Near(PixelAt(img, 1, 1), {0, 0, 0.5f}));
}

TEST_F(WindowTest, ShadowsFallOnlyAtTheTopQualityLevel) {
    Camera& cam = AddSunlitFloor();
    AddCube({0, 1.5f, 0}, std::make_shared<Material>(Color{1, 0, 0, 1}), {1.5f, 0.2f, 1.5f});
    // The cube reaches 0.75 from its centre in x and z, so this floor point lies beneath it, while
    // the one at x = 3 is well outside.
    Vec3 underCube = cam.WorldToScreenPoint({0, 0, -0.6f});
    Vec3 open = cam.WorldToScreenPoint({3, 0, 0});

    Bitmap img = RenderFrame();
    EXPECT_GT(Renderer::Of(scene()).stats().shadowDrawCalls, 0);
    EXPECT_LT(PixelAt(img, underCube.x, underCube.y).r, 0.3f);
    EXPECT_GT(PixelAt(img, open.x, open.y).r, 0.9f);

    Platform::SetQualityLevel(1);
    img = RenderFrame();
    EXPECT_EQ(Renderer::Of(scene()).stats().shadowDrawCalls, 0);
    EXPECT_GT(PixelAt(img, underCube.x, underCube.y).r, 0.9f);
}

TEST_F(WindowTest, LowerQualityRendersFewerPixelsButFillsTheWindow) {
    AddCameraAndLight({0, 0.5f, 0, 1});
    Platform::SetQualityLevel(0);
    Bitmap img = RenderFrame();
    RenderStats s = Renderer::Of(scene()).stats();
    // The stats give the size the scene was rendered at, while the bitmap has the window's size. A
    // background pixel in the far corner shows that the smaller picture was stretched over the
    // whole window.
    EXPECT_EQ(s.width, 96);
    EXPECT_EQ(s.height, 72);
    EXPECT_TRUE(Near(PixelAt(img, kWidth - 2, kHeight - 2), {0, 0.5f, 0}));
}

TEST_F(WindowTest, FogFadesFarThingsIntoTheFogColour) {
    Camera& cam = AddCameraAndLight();
    auto mat = std::make_shared<Material>(Color{1, 0, 0, 1});
    mat->unlit = true;
    AddCube({-1, 0, 0}, mat);
    // The front face is at z = 199.5, well past the fog's end at 100, so nothing of the red may
    // remain. Both cubes share one unlit material, which leaves distance as the only reason for
    // their colours to differ.
    AddCube({30, 0, 200}, mat, {20, 20, 1});
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0, 0, 1, 1};
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 100;
    Bitmap img = RenderFrame();
    Vec3 nearP = cam.WorldToScreenPoint({-1, 0, -0.5f}), farP = cam.WorldToScreenPoint({30, 0, 199.5f});
    EXPECT_TRUE(Near(PixelAt(img, nearP.x, nearP.y), {1, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(img, farP.x, farP.y), {0, 0, 1}));
}

TEST_F(WindowTest, ScreenshotsRoundTripThroughPng) {
    Camera& cam = AddCameraAndLight({0, 0, 0.5f, 1});
    AddCube({0, 0, 0}, std::make_shared<Material>(Color{1, 0, 0, 1}));
    const test::TempFolder folder("screenshot");
    const std::filesystem::path& dir = folder.path();
    std::string shot = (dir / "frame.png").string();

    // This only asks for a picture; the next windowed frame writes the file and clears the pending
    // flag, so decoding has to wait until after it.
    App::TakeScreenshot(shot);
    App::WindowedFrame(scene(), window(), 1.f / 60.f);
    EXPECT_FALSE(App::screenshotPending());
    Bitmap back = Bitmap::DecodeFile(shot);
    ASSERT_EQ(back.width, window().drawableWidth());
    ASSERT_EQ(back.height, window().drawableHeight());
    Vec3 c = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_GT(PixelAt(back, c.x, c.y).r, 0.9f);
    EXPECT_TRUE(Near(PixelAt(back, 1, 1), {0, 0, 0.5f}));

    // At a size of its own, independent of the window.
    std::string sized = (dir / "sized.png").string();
    ASSERT_TRUE(App::RenderToPng(scene(), sized, 64, 100));
    Bitmap s = Bitmap::DecodeFile(sized);
    ASSERT_EQ(s.width, 64);
    ASSERT_EQ(s.height, 100);
    EXPECT_GT(PixelAt(s, 32, 50).r, 0.9f);
    EXPECT_EQ(Platform::screenWidth(), window().drawableWidth());  // restored afterwards
    // A picture with no width must be refused with false.
    EXPECT_FALSE(App::RenderToPng(scene(), (dir / "zero.png").string(), 0, 10));
}

TEST_F(WindowTest, TexturesMapAcrossTheFaceAndBrokenOnesDrawWhite) {
    Camera& cam = AddCameraAndLight();
    auto mat = std::make_shared<Material>();
    mat->unlit = true;
    mat->texture = Texture::Checker(2, 2, {1, 0, 0, 1}, {0, 1, 0, 1});
    AddCube({0, 0, 0}, mat, {2, 2, 2});
    // The face towards the camera runs u from its right edge to its left (it looks along -z).
    Vec3 a = cam.WorldToScreenPoint({0.5f, -0.5f, -1}), b = cam.WorldToScreenPoint({-0.5f, -0.5f, -1});
    Bitmap img = RenderFrame();
    Color ca = PixelAt(img, a.x, a.y), cb = PixelAt(img, b.x, b.y);
    EXPECT_TRUE(Near(ca, {1, 0, 0}) || Near(ca, {0, 1, 0}));
    EXPECT_TRUE(Near(cb, {1, 0, 0}) || Near(cb, {0, 1, 0}));
    EXPECT_FALSE(Near(ca, cb));
    // The bytes begin like a PNG and then stop, so decoding can't succeed. The cube must still be
    // drawn, in the material's plain white.
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 0, 0};
    mat->texture = Texture::FromEncoded(junk, sizeof junk, "junk");
    img = RenderFrame();
    EXPECT_TRUE(Near(PixelAt(img, a.x, a.y), {1, 1, 1}));
}
