/*
 * Hands out explosions, score risers, cash and other effects from seven pools and puts them in
 * place. Init comes before the first spawn, since it binds the pools to the scene, a parent and
 * their templates. A spawn takes an object from its pool and positions it; when the pool gives
 * none, nothing is placed. Cash also goes back through here, with the number that chose its pool.
 */
#include "game/core/CurrentGame.h"
#include "game/crowd/PoolsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/behaviours/ScoreRiseController.h"
#include "game/core/GameManager.h"

namespace ts {

// The first instance to wake keeps the shared pointer; a later one leaves it alone.
void PoolsManager::Awake() {
    if (!instance_) instance_.Reset(this);
}

// Only the registered instance clears the pointer, so destroying a duplicate does not unhook the
// one in use.
void PoolsManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void PoolsManager::Init() {
    // Runs before the pools are bound again, while each still has its earlier parent and template.
    Cleanup();
    GameManager* gm = CurrentGame();
    GameObject* parent = gm ? gm->WorldParent : nullptr;
    if (!parent) Log::Warn("PoolsManager: no world parent; pooled effects go to the top of the scene");
    Scene& world = scene();
    ExplosionPool.Init(world, parent, ExplosionTemplate);
    ScorePool.Init(world, parent, ScoreRiserTemplate);
    Cash1Pool.Init(world, parent, Cash1Template);
    Cash10Pool.Init(world, parent, Cash10Template);
    Cash100Pool.Init(world, parent, Cash100Template);
    PickupEffectsPool.Init(world, parent, PickupEffectTemplate);
    CollectedEffectsPool.Init(world, parent, CollectedEffectTemplate);
}

void PoolsManager::Cleanup() {
    for (ObjectsPool* pool : {&ExplosionPool, &ScorePool, &Cash1Pool, &Cash10Pool, &Cash100Pool,
                              &PickupEffectsPool, &CollectedEffectsPool})
        pool->Cleanup();
}

GameObject* PoolsManager::Place(GameObject* object, Vec3 position, float scale) {
    if (!object) return nullptr;
    object->transform().SetPosition(position);
    object->transform().SetLocalScale({scale, scale, scale});
    return object;
}

// Sets the position only, so the riser keeps its own scale.
void PoolsManager::SpawnScore(Vec3 position, const std::string& text) {
    GameObject* object = ScorePool.Alloc();
    if (!object) return;
    object->transform().SetPosition(position);
    if (auto* riser = object->Get<ScoreRiseController>())
        riser->SetScore(text);
    else
        Log::Warn("PoolsManager: score riser without a ScoreRiseController, text '{}' not shown", text);
}

GameObject* PoolsManager::SpawnExplosion(Vec3 position, float scale) {
    return Place(ExplosionPool.Alloc(), position, scale);
}

GameObject* PoolsManager::SpawnPickupEffect(Vec3 position, float scale) {
    return Place(PickupEffectsPool.Alloc(), position, scale);
}

GameObject* PoolsManager::SpawnCollectedEffect(Vec3 position, float scale) {
    return Place(CollectedEffectsPool.Alloc(), position, scale);
}

ObjectsPool& PoolsManager::CashPool(int type) {
    if (type == 10) return Cash10Pool;
    if (type == 1) return Cash1Pool;
    // Both 100 and an unlisted number such as 5 end here, for spawning and freeing alike.
    return Cash100Pool;
}

GameObject* PoolsManager::SpawnCash(int type, Vec3 position, float scale) {
    return Place(CashPool(type).Alloc(), position, scale);
}

bool PoolsManager::FreeCash(GameObject& cash, int data) { return CashPool(data).Free(cash); }

}  // namespace ts
