#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelCache.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace ts;

namespace {

const std::string kRig = std::string(TS_TEST_DATA) + "/models/test_rig.glb";

// Reads the whole file unformatted. A file that can't be opened gives an empty vector, which the
// loader then refuses.
std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The failed expectation here records the loader's error but doesn't stop the test, so each caller
// asserts on the pointer before using it.
std::shared_ptr<Model> LoadRig() {
    std::string error;
    auto model = GltfLoader::FromBytes(Bytes(kRig), "rig", error);
    EXPECT_TRUE(model) << error;
    return model;
}

// The mean of the points, or zero for an empty list, which avoids dividing by zero.
Vec3 Centre(const std::vector<Vec3>& v) {
    Vec3 c{};
    for (Vec3 p : v) c += p;
    return v.empty() ? c : c / static_cast<float>(v.size());
}

}  // namespace

// The rig (tools/art/test/test_rig.py): hips at the origin, an arm bone at height 1 with a box at
// x 0.6, the hips' box tinted, the arm's vertex-coloured red, and a marker 2 ahead along glTF's +z.
TEST(ModelLoaderTest, ReadsNodesSurfacesSkinAndClipsIntoOurFrame) {
    auto model = LoadRig();
    ASSERT_TRUE(model);
    for (const char* n : {"Rig", "Hips", "Arm", "Body", "Marker"}) EXPECT_GE(model->FindNode(n), 0) << n;
    EXPECT_LT(model->FindNode("Hips"), model->FindNode("Arm"));  // parents first
    Vec3 arm = model->RestPosition(model->FindNode("Arm"));
    EXPECT_NEAR(arm.y, 1.f, 1e-4f);
    Vec3 marker = model->RestPosition(model->FindNode("Marker"));
    EXPECT_NEAR(marker.z, -2.f, 1e-4f);  // mirrored z
    EXPECT_NEAR(marker.y, 0.1f, 1e-4f);

    ASSERT_EQ(model->joints.size(), 2u);
    ASSERT_EQ(model->skinnedSurfaces.size(), 2u);
    ASSERT_EQ(model->surfaces.size(), 1u);
    const ModelSurface* tinted = nullptr;
    const ModelSurface* red = nullptr;
    // Sorts the two skinned surfaces by their tinted flag. Both pointers end up set only if there
    // is one of each kind; two alike would leave one null and stop at the assertion below.
    for (const ModelSurface& s : model->skinnedSurfaces) (s.tinted ? tinted : red) = &s;
    ASSERT_TRUE(tinted && red);
    EXPECT_EQ(tinted->material->name, "TintCloth");
    ASSERT_TRUE(red->material->vertexColors);
    EXPECT_NEAR(red->mesh->colors[0].r, 1.f, 1e-3f);
    EXPECT_NEAR(red->mesh->colors[0].g, 0.f, 1e-3f);
    // Rest positions in model space: the arm box around (0.6, 1, 0), each vertex wholly on the arm bone.
    Vec3 c = Centre(red->mesh->vertices);
    EXPECT_NEAR(c.x, 0.6f, 1e-3f);
    EXPECT_NEAR(c.y, 1.f, 1e-3f);
    // Skin weights name slots in the joints list, not node indices, so the arm's node has to be
    // translated first. If it isn't a joint, the slot stays -1 and the comparisons below fail.
    int armSlot = -1;
    for (size_t j = 0; j < model->joints.size(); ++j)
        if (model->joints[j] == model->FindNode("Arm")) armSlot = static_cast<int>(j);
    for (const SkinWeights& w : red->mesh->skinWeights) {
        EXPECT_EQ(w.bones[0], armSlot);
        EXPECT_FLOAT_EQ(w.weights[0], 1.f);
    }
    // Every face still points out of its box after the mirror.
    for (size_t t = 0; t < red->mesh->triangles.size(); t += 3) {
        const auto& v = red->mesh->vertices;
        const auto& tr = red->mesh->triangles;
        Vec3 a = v[tr[t]], b = v[tr[t + 1]], d = v[tr[t + 2]];
        // The cross product is the normal given by the winding order, and the other vector runs
        // from the box's centre to the face's. Mirroring one axis reverses the winding, so indices
        // kept in file order would make this negative.
        EXPECT_GT(Dot(Cross(b - a, d - a), (a + b + d) / 3.f - c), 0.f);
    }

    const AnimationClip* idle = model->FindClip("Idle");
    const AnimationClip* hop = model->FindClip("Hop");
    ASSERT_TRUE(idle && hop);
    // Tracks are indexed by node, so a node index from the model picks the bone's track directly.
    const BoneTrack& armTrack = idle->tracks[static_cast<size_t>(model->FindNode("Arm"))];
    EXPECT_EQ(armTrack.rotation.interpolation, Interpolation::Linear);
    EXPECT_TRUE(armTrack.translation.empty());
    const BoneTrack& hipsTrack = hop->tracks[static_cast<size_t>(model->FindNode("Hips"))];
    EXPECT_EQ(hipsTrack.translation.interpolation, Interpolation::Step);
    EXPECT_NEAR(armTrack.rotation.times.back() - armTrack.rotation.times.front(), 1.f, 0.01f);  // 24 frames, 24 fps
}

TEST(ModelLoaderTest, InstancesShareTheModelAndTheAnimatorMovesTheSkin) {
    auto model = LoadRig();
    ASSERT_TRUE(model);
    Scene scene;
    GameObject& a = model->Instantiate(scene, nullptr, {0, 1, 0, 1});
    GameObject& b = model->Instantiate(scene, nullptr, {0, 1, 0, 1});
    GameObject& c = model->Instantiate(scene, nullptr, {1, 0, 0, 1});
    auto skins = [](GameObject& g) {
        std::vector<SkinnedMeshRenderer*> out;
        g.GetAllInChildren<SkinnedMeshRenderer>(out, true);
        return out;
    };
    auto sa = skins(a), sb = skins(b), sc = skins(c);
    ASSERT_EQ(sa.size(), 2u);
    EXPECT_EQ(sa[0]->sharedMesh, sb[0]->sharedMesh);
    // Compares surfaces pairwise, which relies on each instance listing its skins in the same
    // order.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(sa[i]->material, sb[i]->material);  // same tint, same material: one draw
        if (sa[i]->material->name == "TintCloth") {
            EXPECT_NE(sa[i]->material, sc[i]->material);
            EXPECT_NEAR(sa[i]->material->color.g, 1.f, 1e-3f);
            EXPECT_NEAR(sa[i]->material->color.r, 0.f, 1e-3f);
            EXPECT_NEAR(sc[i]->material->color.r, 1.f, 1e-3f);
        }
    }

    Animator* animator = a.Get<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->currentClip(), "Idle");
    // Of the two skins, the arm's is the one without the tint material.
    SkinnedMeshRenderer* armSkin = sa[0]->material->name == "TintCloth" ? sa[1] : sa[0];
    Vec3 rest = Centre(armSkin->WorldVertices());
    animator->crossFade = 0;
    animator->Advance(1.f);  // the arm has turned 90 degrees about its bone
    Vec3 turned = Centre(armSkin->WorldVertices());
    // The arm's centre sits 0.6 from the shoulder, so a quarter turn across its length moves it
    // about 0.6 * 1.41 = 0.85.
    EXPECT_GT(Distance(rest, turned), 0.5f);
    EXPECT_NEAR(Distance(turned, {0, 1, 0}), Distance(rest, {0, 1, 0}), 1e-3f);  // about the shoulder
}

TEST(ModelLoaderTest, StepKeysHoldUntilTheNextKey) {
    auto model = LoadRig();
    ASSERT_TRUE(model);
    const AnimationClip* hop = model->FindClip("Hop");
    ASSERT_TRUE(hop);
    const auto& curve = hop->tracks[static_cast<size_t>(model->FindNode("Hips"))].translation;
    ASSERT_EQ(curve.times.size(), 3u);
    float mid = curve.times[1];
    // Sampling just before the middle key tells the modes apart: linear interpolation would
    // already be close to the second value there, while a step must still return the first one
    // exactly.
    Vec3 before = curve.Sample(mid - 0.01f), at = curve.Sample(mid + 0.01f);
    EXPECT_EQ(before, curve.values[0]);
    EXPECT_EQ(at, curve.values[1]);
    // The two keys have to differ clearly, or the equalities above would also hold for a curve
    // that never moves.
    EXPECT_GT(Distance(before, at), 0.4f);
}

TEST(ModelLoaderTest, DamagedBytesAreRefusedNeverCrash) {
    std::vector<uint8_t> good = Bytes(kRig);
    ASSERT_GT(good.size(), 1000u);
    std::string error;
    // The cuts fall at telling places in the format: nothing at all, the magic alone, the 12-byte
    // file header, the first chunk's header up to byte 20, inside the content, and one byte short
    // of the end.
    for (size_t cut : {size_t{0}, size_t{4}, size_t{12}, size_t{20}, size_t{100}, good.size() / 2, good.size() - 1}) {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_FALSE(GltfLoader::FromBytes(bytes, "cut", error)) << cut;
        EXPECT_FALSE(error.empty());
    }
    // Corrupt bytes anywhere: the JSON, the chunk headers, the binary data (offsets, indices, joints).
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes = good;
        // Cycles through 1 to 8 overwritten bytes: round 0 changes one, round 7 eight, round 8 one
        // again.
        int flips = 1 + round % 8;
        for (int f = 0; f < flips; ++f)
            bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(rng)] =
                static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng));
        // Either outcome is accepted, since damage may hit a harmless byte. A model that does load
        // must also survive being instantiated and sampled.
        auto model = GltfLoader::FromBytes(bytes, "flipped", error);
        if (model) {
            Scene scene;
            model->Instantiate(scene, nullptr);  // whatever survived builds and poses
            for (auto& c : model->clips) (void)c->SamplePose(0, 0.5f, {});
        }
    }
}

// Found by the fuzzer: triangles with corners near the largest float, whose normals (computed, as the file
// has none) overflowed to undefined numbers.
TEST(ModelLoaderTest, HugeTrianglesGetFiniteNormals) {
    std::string error;
    auto model = GltfLoader::FromBytes(Bytes(std::string(TS_TEST_DATA) + "/models/huge-triangles.glb"), "huge", error);
    ASSERT_TRUE(model) << error;
    size_t normals = 0;
    for (const auto& s : model->surfaces)
        for (const Vec3& n : s.mesh->normals) {
            EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
            ++normals;
        }
    // Without this count the test would pass on a model that has no normals to look at.
    EXPECT_GT(normals, 0u);
}

TEST(ModelLoaderTest, MissingOrDamagedFilesGiveAStandInAndTheCacheSharesModels) {
    std::string dir = ::testing::TempDir() + "/ts_models";
    std::filesystem::create_directories(dir + "/models");
    {
        std::ofstream(dir + "/models/broken.glb", std::ios::binary) << "glTF not really";
    }
    // The folder may remain from an earlier run, and copying onto an existing file would fail
    // without this option.
    std::filesystem::copy_file(kRig, dir + "/models/rig.glb", std::filesystem::copy_options::overwrite_existing);
    std::string saved = ModelCache::AssetRoot();
    ModelCache::SetAssetRoot(dir);
    // Drops models cached under the previous root, so the lookups below have to read from the new
    // folder.
    ModelCache::Clear();
    auto missing = ModelCache::Get("nothing_here", {2, 3, 2});
    auto broken = ModelCache::Get("broken");
    auto rig = ModelCache::Get("rig");
    EXPECT_TRUE(missing->standIn);
    EXPECT_NEAR(missing->bounds.Size().y, 3.f, 1e-4f);
    EXPECT_TRUE(broken->standIn);
    EXPECT_FALSE(rig->standIn);
    // Compares pointers: a second request must return the same model, not an equal copy.
    EXPECT_EQ(ModelCache::Get("rig"), rig);
    Scene scene;
    GameObject& g = missing->Instantiate(scene, nullptr);
    std::vector<MeshRenderer*> renderers;
    g.GetAllInChildren<MeshRenderer>(renderers, true);
    EXPECT_EQ(renderers.size(), 1u);  // something to see
    // Emptied before the old root returns, so models from the temporary folder don't answer later
    // lookups.
    ModelCache::Clear();
    ModelCache::SetAssetRoot(saved);
}
