#pragma once
// Every model the game shows, loaded once from <assets>/models/<name>.glb and shared by all its
// instances. A missing or damaged file logs one line and gives a stand-in (a bright box of the size
// asked for), so the game always has something to draw.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Model.h"

namespace ts {

class ModelCache {
public:
    // The folder holding models/ (default: $TS_ASSETS, else assets/ beside the executable's folder,
    // else the source tree's assets/).
    static void SetAssetRoot(const std::string& dir);
    static const std::string& AssetRoot();

    // The model of that name; standInSize sizes the placeholder when the file cannot be used.
    static std::shared_ptr<const Model> Get(const std::string& name, Vec3 standInSize = {1, 1, 1});
    // The model read from a file path, not cached (tests, tools).
    static std::shared_ptr<const Model> LoadFile(const std::string& path, const std::string& name, Vec3 standInSize);
    static std::shared_ptr<Model> StandIn(const std::string& name, Vec3 size);

    // Milliseconds spent reading models since start-up (or Clear), for the start-up figures.
    static double loadMs();
    static size_t loadedCount();
    static void Clear();

private:
    static std::unordered_map<std::string, std::shared_ptr<const Model>>& Models();
};

}  // namespace ts
