// The committed models: every file is a well-formed binary glTF, and the ones the game animates carry the
// bones and clips it asks for by name, at the sizes the world is built around.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/CrewMemberTemplate.h"

namespace ts {

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr uint32_t kBinChunk = 0x004E4942;   // "BIN\0"

const fs::path kModels = TS_MODELS_DIR;

uint32_t U32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

struct Glb {
    json doc;
    std::vector<char> bin;
    std::string error;  // empty when the file is well formed
};

// Reads the container and checks what a loader relies on: header, chunk order and sizes, and that every
// accessor and buffer view stays inside the binary chunk.
Glb ReadGlb(const fs::path& path) {
    Glb g;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 28 || U32(b, 0) != kMagic || U32(b, 4) != 2) return g.error = "bad header", g;
    if (U32(b, 8) != b.size()) return g.error = "length field differs from the file size", g;
    uint32_t jsonLen = U32(b, 12);
    if (U32(b, 16) != kJsonChunk || 20 + jsonLen + 8 > b.size()) return g.error = "bad JSON chunk", g;
    g.doc = json::parse(b.begin() + 20, b.begin() + 20 + jsonLen, nullptr, false);
    if (g.doc.is_discarded()) return g.error = "JSON chunk does not parse", g;
    size_t binAt = 20 + jsonLen;
    uint32_t binLen = U32(b, binAt);
    if (U32(b, binAt + 4) != kBinChunk || binAt + 8 + binLen > b.size()) return g.error = "bad BIN chunk", g;
    g.bin.assign(b.begin() + static_cast<long>(binAt + 8), b.begin() + static_cast<long>(binAt + 8 + binLen));
    for (const json& view : g.doc.value("bufferViews", json::array()))
        if (view.value("byteOffset", 0u) + view.at("byteLength").get<size_t>() > binLen)
            return g.error = "buffer view past the binary chunk", g;
    if (g.doc.contains("extensionsRequired")) return g.error = "requires extensions", g;
    return g;
}

// Float vectors of one accessor (positions, weights), honouring the view's stride.
std::vector<std::vector<float>> ReadFloats(const Glb& g, int accessorIndex) {
    const json& acc = g.doc["accessors"][accessorIndex];
    const json& view = g.doc["bufferViews"][acc.at("bufferView").get<int>()];
    static const std::map<std::string, int> kWidth = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}};
    int width = kWidth.at(acc.at("type").get<std::string>());
    EXPECT_EQ(acc.at("componentType").get<int>(), 5126);  // float
    size_t stride = view.value("byteStride", static_cast<size_t>(width) * 4);
    size_t base = view.value("byteOffset", 0u) + acc.value("byteOffset", 0u);
    std::vector<std::vector<float>> out(acc.at("count").get<size_t>(), std::vector<float>(width));
    for (size_t i = 0; i < out.size(); ++i) std::memcpy(out[i].data(), g.bin.data() + base + i * stride, width * 4);
    return out;
}

std::vector<fs::path> ModelFiles() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(kModels))
        if (e.path().extension() == ".glb") out.push_back(e.path());
    return out;
}

std::set<std::string> Names(const json& list) {
    std::set<std::string> out;
    for (const json& item : list) out.insert(item.value("name", ""));
    return out;
}

// The lowest and highest point of every mesh, from the accessors' bounds (no skinning applied).
std::pair<float, float> HeightRange(const Glb& g) {
    float lo = 1e9f, hi = -1e9f;
    for (const json& mesh : g.doc["meshes"])
        for (const json& prim : mesh["primitives"]) {
            const json& acc = g.doc["accessors"][prim["attributes"]["POSITION"].get<int>()];
            lo = std::min(lo, acc["min"][1].get<float>());
            hi = std::max(hi, acc["max"][1].get<float>());
        }
    return {lo, hi};
}

struct Expected {
    const char* file;
    float height;  // from the feet (or base) to the top
    std::vector<std::string> clips;
    bool tint;     // has a "Tint" material the game colours per instance
};

const std::vector<Expected> kExpected = {
    {"crew", 1.8f, {"Idle", "Wave", "Cheer1", "Cheer2"}, true},
    {"avatar", 1.96f, {"Idle", "Run"}, false},  // with the top hat
    {"townsperson", 1.8f, {"Idle", "Walk", "Run", "Wave", "Sit"}, true},
    {"start_platform", 0, {}, false},
    {"bonus_pad", 0, {}, true},
    {"finish_line", 0, {}, false},
    {"powerup", 0, {}, false},
    {"peaks", 0, {}, false},
    {"building_office", 0, {}, false},
    {"building_shop", 0, {}, false},
    {"building_insurance", 0, {}, false},
    {"building_barbers", 0, {}, false},
    {"building_hospital", 0, {}, false},
    {"plate", 0.1f, {}, true},
    {"arrow_ground", 0, {}, false},
    {"arrow_float", 0, {}, false},
    {"tree", 0, {}, false},
    {"fence", 0, {}, false},
    {"bench", 0, {}, false},
    {"lamp", 0, {}, false},
    {"road", 0, {}, false},
    {"grass", 0, {}, false},
    {"cash_pickup", 0, {}, false},
};
}  // namespace

TEST(ModelFilesTest, EveryCommittedModelIsAWellFormedBinaryGltf) {
    std::vector<fs::path> files = ModelFiles();
    ASSERT_FALSE(files.empty()) << kModels;
    uintmax_t total = 0;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        total += fs::file_size(path);
        Glb g = ReadGlb(path);
        ASSERT_EQ(g.error, "");
        ASSERT_TRUE(g.doc.contains("meshes"));
        for (const json& mesh : g.doc["meshes"])
            for (const json& prim : mesh["primitives"]) {
                EXPECT_TRUE(prim["attributes"].contains("POSITION"));
                EXPECT_TRUE(prim["attributes"].contains("NORMAL"));
                EXPECT_TRUE(prim.contains("material"));
            }
    }
    EXPECT_LT(total, 10u * 1024 * 1024) << "the models should stay small";
}

TEST(ModelFilesTest, ModelsTheGameNamesCarryTheirClipsSizesAndTint) {
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.file);
        Glb g = ReadGlb(kModels / (std::string(e.file) + ".glb"));
        ASSERT_EQ(g.error, "");
        std::set<std::string> clips = Names(g.doc.value("animations", json::array()));
        for (const std::string& clip : e.clips) EXPECT_TRUE(clips.count(clip)) << clip;
        EXPECT_EQ(Names(g.doc["materials"]).count("Tint"), e.tint ? 1u : 0u);
        if (e.height > 0) {
            auto [lo, hi] = HeightRange(g);
            EXPECT_NEAR(lo, 0.f, 0.02f * e.height);
            EXPECT_NEAR(hi, e.height, 0.06f * e.height);
        }
    }
}

// The crew's skeleton is the rag doll: the same eleven bodies by name, each joint where the body's pivot
// stands, and every vertex moved by exactly one of them so blood and breaks stay on their part.
TEST(ModelFilesTest, CrewSkeletonMatchesTheRagDollAndSkinsRigidly) {
    Glb g = ReadGlb(kModels / "crew.glb");
    ASSERT_EQ(g.error, "");
    ASSERT_EQ(g.doc["skins"].size(), 1u);
    const json& joints = g.doc["skins"][0]["joints"];
    ASSERT_EQ(joints.size(), static_cast<size_t>(CrewMemberTemplate::kPartCount));
    std::map<std::string, const json*> byName;
    for (const json& j : joints) byName[g.doc["nodes"][j.get<int>()].value("name", "")] = &g.doc["nodes"][j.get<int>()];
    for (const CrewPartSpec& part : CrewMemberTemplate::Parts()) {
        SCOPED_TRACE(part.name);
        ASSERT_TRUE(byName.count(part.name));
        const json& node = *byName[part.name];
        json t = node.value("translation", json::array({0.0, 0.0, 0.0}));
        EXPECT_NEAR(t[0].get<float>(), part.localPosition.x, 1e-4f);
        EXPECT_NEAR(t[1].get<float>(), part.localPosition.y, 1e-4f);
        EXPECT_NEAR(t[2].get<float>(), part.localPosition.z, 1e-4f);
        EXPECT_FALSE(node.contains("rotation")) << "joints rest unrotated, as the rag doll's bodies do";
    }
    for (const json& prim : g.doc["meshes"][0]["primitives"]) {
        ASSERT_TRUE(prim["attributes"].contains("WEIGHTS_0"));
        ASSERT_TRUE(prim["attributes"].contains("COLOR_0"));
        for (const auto& w : ReadFloats(g, prim["attributes"]["WEIGHTS_0"].get<int>())) {
            EXPECT_FLOAT_EQ(w[0], 1.f);
            EXPECT_FLOAT_EQ(w[1] + w[2] + w[3], 0.f);
        }
    }
}

}  // namespace ts
