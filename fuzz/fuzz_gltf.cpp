// Any bytes through the model loader the game loads its models with: a refused model says why, and an
// accepted one holds together (every index inside its array) and can be placed in a scene and animated.
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/GltfLoader.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "==fuzz== %s\n", what);
    std::abort();
}

void CheckSurface(const ts::ModelSurface& s, const ts::Model& m, bool skinned) {
    if (!s.mesh || !s.material) Fail("a surface without its mesh or material");
    const ts::Mesh& mesh = *s.mesh;
    if (mesh.triangles.size() % 3 != 0) Fail("a mesh with a partial triangle");
    for (uint32_t i : mesh.triangles)
        if (i >= mesh.vertices.size()) Fail("a triangle past the mesh's vertices");
    for (size_t n : {mesh.normals.size(), mesh.colors.size(), mesh.uvs.size(), mesh.skinWeights.size()})
        if (n != 0 && n != mesh.vertices.size()) Fail("a vertex attribute of another length than the vertices");
    // A bone index past the joints is the renderer's to map to the object itself; a weight must be a weight.
    for (const ts::SkinWeights& w : mesh.skinWeights)
        for (float f : w.weights)
            if (!(f >= 0 && f <= 1)) Fail("a skin weight outside 0..1");
    auto finite = [](ts::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    for (const ts::Vec3& v : mesh.vertices)
        if (!finite(v)) Fail(skinned ? "a skinned vertex that is not finite" : "a vertex that is not finite");
    for (const ts::Vec3& n : mesh.normals)
        if (!finite(n)) Fail(skinned ? "a skinned normal that is not finite" : "a normal that is not finite");
    if (!skinned && (s.node < 0 || s.node >= static_cast<int>(m.nodes.size()))) Fail("a surface on no node");
}

void CheckModel(const ts::Model& m) {
    for (size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].parent >= static_cast<int>(i) || m.nodes[i].parent < -1) Fail("a node after its parent");
    for (const auto& s : m.surfaces) CheckSurface(s, m, false);
    for (const auto& s : m.skinnedSurfaces) CheckSurface(s, m, true);
    for (int j : m.joints)
        if (j < 0 || j >= static_cast<int>(m.nodes.size())) Fail("a joint that is no node");
    for (const auto& clip : m.clips)
        if (!clip || clip->tracks.size() > m.nodes.size()) Fail("a clip of more tracks than nodes");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!std::getenv("TS_FUZZ_LOG")) spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    auto model = ts::GltfLoader::FromBytes(bytes, "fuzz", error);
    if (!model) {
        if (error.empty()) Fail("a model refused without a reason");
        return 0;
    }
    CheckModel(*model);
    ts::Scene scene;
    model->Instantiate(scene, nullptr);
    for (int i = 0; i < 3; ++i) scene.Frame(0.25f);
    return 0;
}
