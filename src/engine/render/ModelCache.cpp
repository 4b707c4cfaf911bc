/*
 * Finds the asset folder, loads models by name on first request and hands the same shared object
 * to later callers. A load that fails still produces a model, a placeholder box, so Get and
 * LoadFile do not return null. The root, the cache and the load timer are function-local statics,
 * created on first use and shared by the whole program.
 */
#include "engine/render/ModelCache.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Primitives.h"

#ifndef TS_ASSET_DIR
#define TS_ASSET_DIR "assets"
#endif

namespace ts {

namespace {
std::string& Root() {
    static std::string root;
    return root;
}
double& LoadMs() {
    static double ms = 0;
    return ms;
}

std::string FindRoot() {
    namespace fs = std::filesystem;
    // A non-empty variable wins outright, without a check that the folder exists.
    if (const char* env = std::getenv("TS_ASSETS"); env && *env) return env;
    std::error_code ec;
    // This link exists on Linux; where it cannot be read, the error code is set instead of an
    // exception thrown, and the compiled-in folder is used.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/app this tries /opt/game/bin/assets, then /opt/game/assets, and takes
        // the first that contains a models folder.
        for (fs::path dir : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
            if (fs::is_directory(dir / "models", ec)) return dir.string();
    }
    return TS_ASSET_DIR;
}
}  // namespace

void ModelCache::SetAssetRoot(const std::string& dir) { Root() = dir; }

const std::string& ModelCache::AssetRoot() {
    // An empty root means not yet resolved, so setting it to an empty string makes the next call
    // search again. Changing the root does not drop models already cached.
    if (Root().empty()) Root() = FindRoot();
    return Root();
}

std::unordered_map<std::string, std::shared_ptr<const Model>>& ModelCache::Models() {
    static std::unordered_map<std::string, std::shared_ptr<const Model>> models;
    return models;
}

std::shared_ptr<Model> ModelCache::StandIn(const std::string& name, Vec3 size) {
    auto model = std::make_shared<Model>();
    model->name = name;
    model->standIn = true;
    ModelNode node;
    node.name = name;
    model->nodes.push_back(node);
    auto mesh = std::make_shared<Mesh>();
    // Raised by half its height so the box stands on y = 0: a height of 2 spans 0 to 2.
    Primitives::AppendBox(*mesh, {0, size.y * 0.5f, 0}, size, {1, 1, 1, 1});
    mesh->boneIndices.clear();
    mesh->ChooseIndexFormat();
    static const auto material = [] {
        auto m = std::make_shared<Material>(Color{1.f, 0.2f, 0.8f, 1.f});
        m->name = "StandIn";
        return m;
    }();
    model->surfaces.push_back({mesh, material, 0, false});
    model->bounds = mesh->CalculateBounds();
    return model;
}

std::shared_ptr<const Model> ModelCache::LoadFile(const std::string& path, const std::string& name, Vec3 standInSize) {
    auto start = std::chrono::steady_clock::now();
    std::shared_ptr<Model> model;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warn("model {}: cannot open {}; drawing a stand-in", name, path);
    } else {
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        model = GltfLoader::FromBytes(bytes, name, error);
        if (!model) Log::Warn("model {}: {} is not usable ({}); drawing a stand-in", name, path, error);
    }
    if (!model) model = StandIn(name, standInSize);
    LoadMs() += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return model;
}

std::shared_ptr<const Model> ModelCache::Get(const std::string& name, Vec3 standInSize) {
    auto& models = Models();
    auto it = models.find(name);
    if (it != models.end()) return it->second;
    auto model = LoadFile(AssetRoot() + "/models/" + name + ".glb", name, standInSize);
    models[name] = model;
    return model;
}

double ModelCache::loadMs() { return LoadMs(); }
size_t ModelCache::loadedCount() { return Models().size(); }

void ModelCache::Clear() {
    Models().clear();
    LoadMs() = 0;
}

}  // namespace ts
