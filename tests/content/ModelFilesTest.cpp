// The committed models, read by the game's own loader: every file loads, and the ones the game names carry
// the bones, clips, tint and facing it relies on, at the sizes the world is built around.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "content/CrewMemberTemplate.h"
#include "content/ModelLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfLoader.h"

namespace ts {

namespace {
namespace fs = std::filesystem;

const fs::path kModels = TS_MODELS_DIR;

std::shared_ptr<Model> Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    auto model = GltfLoader::FromBytes(bytes, path.stem().string(), error);
    EXPECT_TRUE(model) << path << ": " << error;
    return model;
}

std::vector<const ModelSurface*> AllSurfaces(const Model& m) {
    std::vector<const ModelSurface*> out;
    for (const ModelSurface& s : m.surfaces) out.push_back(&s);
    for (const ModelSurface& s : m.skinnedSurfaces) out.push_back(&s);
    return out;
}

// Which way a model looks along z: people by their face, buildings by the doorstep and porch in front.
float FrontZ(const Model& m) {
    for (const ModelSurface* s : AllSurfaces(m))
        if (s->material && s->material->name == "Face") {
            float z = 0;
            for (Vec3 v : s->mesh->vertices) z += v.z;
            return z / static_cast<float>(s->mesh->vertices.size());
        }
    return m.bounds.max.z + m.bounds.min.z;
}

struct Expected {
    const char* file;
    float height;  // feet (or base) to the top; 0 when the size is free
    std::vector<std::string> clips;
    bool tint;     // has a "Tint" surface the game colours per instance
    int front;     // -1 faces -z, +1 faces +z, 0 no facing
};

const std::vector<Expected> kExpected = {
    {"crew", 1.8f, {"Idle", "Wave", "Cheer1", "Cheer2"}, true, -1},  // as the rag doll stands
    {"crew_lod", 1.8f, {}, true, 0},                                  // the crew far away: no face of its own
    {"avatar", 1.96f, {"Idle", "Run"}, false, 1},                     // with the top hat
    {"townsperson", 1.8f, {"Idle", "Walk", "Run", "Wave", "Sit"}, true, 1},
    {"chick", 0.3f, {"Idle", "Walk", "Attack", "Eat"}, false, 1},
    {"goat", 0.9f, {"Idle", "Walk", "Attack", "Eat"}, false, 1},
    {"horse", 1.7f, {"Idle", "Walk", "Attack", "Eat"}, false, 1},
    {"start_platform", 0, {}, false, 0},
    {"bonus_pad", 0, {}, true, 0},
    {"finish_line", 0, {}, false, 0},
    {"powerup", 0, {}, false, 0},
    {"peaks", 0, {}, false, 0},
    {"building_office", 0, {}, false, 1},
    {"building_shop", 0, {}, false, 1},
    {"building_insurance", 0, {}, false, 1},
    {"building_barbers", 0, {}, false, 1},
    {"building_hospital", 0, {}, false, 1},
    {"plate", 0.1f, {}, true, 0},
    {"arrow_ground", 0, {}, false, 0},
    {"arrow_float", 0, {}, false, 0},
    {"cash_pickup", 0, {}, false, 0},
    {"interior_office", 0, {}, false, 0},
    {"interior_shop", 0, {}, false, 0},
    {"interior_insurance", 0, {}, false, 0},
    {"interior_barbers", 0, {}, false, 0},
    {"interior_hospital", 0, {}, false, 0},
};
}  // namespace

TEST(ModelFilesTest, EveryCommittedModelLoadsAndTheSetStaysSmall) {
    uintmax_t total = 0;
    int files = 0;
    for (const auto& e : fs::directory_iterator(kModels)) {
        if (e.path().extension() != ".glb") continue;
        SCOPED_TRACE(e.path().filename().string());
        ++files;
        total += fs::file_size(e.path());
        auto model = Load(e.path());
        ASSERT_TRUE(model);
        EXPECT_FALSE(model->standIn);
        EXPECT_FALSE(AllSurfaces(*model).empty());
        for (const ModelSurface* s : AllSurfaces(*model)) EXPECT_EQ(s->mesh->colors.size(), s->mesh->vertices.size());
    }
    EXPECT_GT(files, 0) << kModels;
    EXPECT_LT(total, 10u * 1024 * 1024);
}

TEST(ModelFilesTest, ModelsTheGameNamesCarryTheirClipsSizesTintAndFacing) {
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.file);
        auto model = Load(kModels / (std::string(e.file) + ".glb"));
        ASSERT_TRUE(model);
        for (const std::string& clip : e.clips) EXPECT_TRUE(model->FindClip(clip)) << clip;
        bool tinted = false;
        for (const ModelSurface* s : AllSurfaces(*model)) tinted |= s->tinted && s->material->name == "Tint";
        EXPECT_EQ(tinted, e.tint);
        if (e.height > 0) {
            EXPECT_NEAR(model->bounds.min.y, 0.f, 0.02f * e.height);
            EXPECT_NEAR(model->bounds.max.y, e.height, 0.06f * e.height);
        }
        if (e.front != 0) {
            EXPECT_GT(FrontZ(*model) * static_cast<float>(e.front), 0.f);
        }
    }
}

TEST(ModelFilesTest, EveryModelTheGameLoadsIsCommitted) {
    for (const std::string& name : ModelLibrary::Names()) EXPECT_TRUE(fs::exists(kModels / (name + ".glb"))) << name;
}

namespace {
// The crew's skeleton is the rag doll: the same eleven bodies by name, each joint where the body's pivot
// stands, and every vertex moved by exactly one of them so blood and breaks stay on their part.
void ExpectRagDollSkeleton(const fs::path& file) {
    SCOPED_TRACE(file.filename().string());
    auto model = Load(file);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->joints.size(), static_cast<size_t>(CrewMemberTemplate::kPartCount));
    const auto& parts = CrewMemberTemplate::Parts();
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i].name);
        int node = model->FindNode(parts[i].name);
        ASSERT_GE(node, 0);
        Vec3 want{};
        for (int k = static_cast<int>(i); k >= 0; k = parts[static_cast<size_t>(k)].parent)
            want += parts[static_cast<size_t>(k)].localPosition;
        Vec3 got = model->RestPosition(node);
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
        Quat r = model->nodes[static_cast<size_t>(node)].rotation;
        EXPECT_NEAR(std::abs(r.w), 1.f, 1e-5f) << "joints rest unrotated, as the rag doll's bodies do";
    }
    ASSERT_FALSE(model->skinnedSurfaces.empty());
    for (const ModelSurface& s : model->skinnedSurfaces) {
        const Mesh& mesh = *s.mesh;
        for (const SkinWeights& w : mesh.skinWeights) EXPECT_FLOAT_EQ(w.weights[0], 1.f);
        if (mesh.skinWeights.empty()) {
            EXPECT_EQ(mesh.boneIndices.size(), mesh.vertices.size());
        }
    }
}
}  // namespace

// The far-away stand-in moves with the same bones, so the renderer can swap one for the other.
TEST(ModelFilesTest, CrewSkeletonMatchesTheRagDollAndSkinsRigidly) {
    ExpectRagDollSkeleton(kModels / "crew.glb");
    ExpectRagDollSkeleton(kModels / "crew_lod.glb");
}

// Writing in the models (signs, the pads' values, the finish line) reads the right way round through the
// game's own camera: the test letter "L", made by the scripts' text helper and facing +z, seen from its
// front shows its upright stroke on the left of the screen and its foot running off to the right.
TEST(ModelFilesTest, ModelledLettersReadLeftToRightInTheGame) {
    auto model = Load(fs::path(TS_TEST_DATA) / "models" / "letters.glb");
    ASSERT_TRUE(model);
    ASSERT_FALSE(model->surfaces.empty());
    Scene scene;
    GameObject& eye = scene.Create("Eye");
    eye.transform().SetPosition({0, 0.5f, 4});
    eye.transform().SetRotation(Quat::LookRotation({0, 0, -1}));
    Camera& camera = eye.Add<Camera>();
    float stem = 0, left = 1, right = 0;
    int stemPoints = 0;
    for (const ModelSurface& s : model->surfaces)
        for (Vec3 v : s.mesh->vertices) {
            float x = camera.WorldToViewportPoint(v).x;
            left = std::min(left, x);
            right = std::max(right, x);
            if (v.y > model->bounds.max.y - 0.15f) {
                stem += x;
                ++stemPoints;
            }
        }
    ASSERT_GT(stemPoints, 0);
    stem /= static_cast<float>(stemPoints);
    EXPECT_LT(stem, left + (right - left) * 0.35f) << "the upright stroke shows on the right: the letter is mirrored";
}

}  // namespace ts
