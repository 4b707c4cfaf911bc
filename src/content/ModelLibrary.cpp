/*
 * Serves models by name through the shared ModelCache. Preload walks the list of names and asks
 * the cache for each one, and Spawn asks the same cache again before placing an instance in the
 * scene. A spawned model that has an animator gets its parameters bound at once, so behaviours can
 * set them without knowing which clips the model has.
 */
#include "content/ModelLibrary.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ModelCache.h"

namespace ts {

namespace {
// Parameter, clip it holds.
constexpr std::pair<const char*, const char*> kParameters[] = {
    {"Run", "Run"},   {"isWalking", "Walk"}, {"isAttacking", "Attack"}, {"isEating", "Eat"},
    {"Walk", "Walk"}, {"Wave", "Wave"},      {"Sit", "Sit"},
};
}  // namespace

// Built on the first call and shared afterwards. Spawn does not consult this list, so a name left
// out is merely skipped by Preload.
const std::vector<std::string>& ModelLibrary::Names() {
    static const std::vector<std::string> names = {
        "crew", "crew_lod", "avatar", "townsperson", "chick", "goat", "horse",
        "building_office", "building_shop", "building_insurance", "building_barbers", "building_hospital",
        "interior_office", "interior_shop", "interior_insurance", "interior_barbers", "interior_hospital",
        "plate", "arrow_ground", "arrow_float", "cash_pickup", "tree", "fence", "bench", "lamp", "road",
        "road_crossing", "grass", "hills",
        "start_platform", "bonus_pad", "bonus_pad_1", "bonus_pad_2", "bonus_pad_5", "finish_line", "powerup", "peaks",
    };
    return names;
}

// The cache keeps running totals, so both figures are differences: 120 ms before and 470 ms after
// gives 350. When nothing new was loaded, no line is logged.
double ModelLibrary::Preload() {
    double before = ModelCache::loadMs();
    size_t count = ModelCache::loadedCount();
    for (const std::string& n : Names()) ModelCache::Get(n);
    double ms = ModelCache::loadMs() - before;
    if (ModelCache::loadedCount() > count)
        Log::Info("models: {} read in {:.1f} ms from {}", ModelCache::loadedCount() - count, ms, ModelCache::AssetRoot());
    return ms;
}

void ModelLibrary::BindParameters(Animator& animator) {
    // A parameter whose clip the model lacks is left unbound. Two parameters may share a clip, as
    // "isWalking" and "Walk" do.
    for (auto [parameter, clip] : kParameters)
        if (animator.HasClip(clip)) animator.BindBool(parameter, clip);
}

GameObject& ModelLibrary::Spawn(Scene& scene, GameObject& parent, const std::string& name, Color tint,
                                Vec3 standInSize) {
    GameObject& g = ModelCache::Get(name, standInSize)->Instantiate(scene, &parent, tint);
    // Models without an animator are returned as they are.
    if (Animator* a = g.Get<Animator>()) BindParameters(*a);
    return g;
}

}  // namespace ts
