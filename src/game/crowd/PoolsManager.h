#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/ObjectsPool.h"

namespace ts {

class GameObject;

// The hub of the effect and cash pools. Each view change starts them empty again (Init), so no effect of
// the old view lingers in the new one.
class PoolsManager : public Behaviour {
public:
    static PoolsManager* Instance() { return instance_.Get(); }

    ObjectTemplate ExplosionTemplate;
    ObjectTemplate PickupEffectTemplate;
    ObjectTemplate CollectedEffectTemplate;
    ObjectTemplate ScoreRiserTemplate;
    ObjectTemplate Cash1Template;
    ObjectTemplate Cash10Template;
    ObjectTemplate Cash100Template;

    ObjectsPool ExplosionPool;
    ObjectsPool ScorePool;
    ObjectsPool PickupEffectsPool;
    ObjectsPool CollectedEffectsPool;
    ObjectsPool Cash1Pool;
    ObjectsPool Cash10Pool;
    ObjectsPool Cash100Pool;

    // Empties every pool and binds it to the game's world parent and its template.
    void Init();
    void Cleanup();

    void SpawnScore(Vec3 position, const std::string& text);
    GameObject* SpawnExplosion(Vec3 position, float scale);
    GameObject* SpawnPickupEffect(Vec3 position, float scale);
    GameObject* SpawnCollectedEffect(Vec3 position, float scale);
    // type 10 and 1 take the 10 and 1 pools; anything else the 100 pool.
    GameObject* SpawnCash(int type, Vec3 position, float scale);
    // Gives a one-shot cash pickup back to the pool its data names (10, 1, else 100); false when that
    // pool did not make it.
    bool FreeCash(GameObject& cash, int data);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ObjectsPool& CashPool(int type);
    static GameObject* Place(GameObject* object, Vec3 position, float scale);

    static inline Weak<PoolsManager> instance_;
};

}  // namespace ts
