#include "content/EffectTemplates.h"

#include "engine/core/Scene.h"
#include "game/behaviours/EffectParticles.h"
#include "game/behaviours/FloatingText.h"
#include "game/behaviours/ScoreRiseController.h"
#include "game/behaviours/Sparks.h"
#include "game/core/PoolsManager.h"

namespace ts {

namespace {
GameObject& Burst(Scene& scene, GameObject* parent, const char* name, int count, float lifetime, float speed,
                  float size, Color color) {
    GameObject& g = scene.Create(name, parent);
    auto& p = g.Add<EffectParticles>();
    p.burstCount = count;
    p.lifetime = lifetime;
    p.speed = speed;
    p.size = size;
    p.color = color;
    return g;
}
}  // namespace

GameObject& MakeExplosion(Scene& scene, GameObject* parent) {
    return Burst(scene, parent, "Explosion", 40, 0.8f, 8.f, 0.4f, {1.f, 0.55f, 0.1f, 1});
}

GameObject& MakePickupEffect(Scene& scene, GameObject* parent) {
    return Burst(scene, parent, "PickupEffect", 24, 0.6f, 4.f, 0.25f, {1.f, 0.9f, 0.2f, 1});
}

GameObject& MakeCollectedEffect(Scene& scene, GameObject* parent) {
    return Burst(scene, parent, "CollectedEffect", 30, 0.7f, 5.f, 0.3f, {0.3f, 1.f, 0.4f, 1});
}

GameObject& MakeBloodSplash(Scene& scene, GameObject* parent) {
    GameObject& g = Burst(scene, parent, "BloodSplash", 16, 0.6f, 3.f, 0.12f, {0.6f, 0.f, 0.f, 1});
    g.Add<Sparks>();
    return g;
}

GameObject& MakeScoreRiser(Scene& scene, GameObject* parent) {
    GameObject& g = scene.Create("ScoreRiser", parent);
    auto& text = g.Add<FloatingText>();
    text.color = {1.f, 0.85f, 0.2f, 1};
    text.worldHeight = 0.8f;
    g.Add<ScoreRiseController>().Text.Reset(&text);
    return g;
}

PoolsManager& BuildPools(Scene& scene) {
    GameObject& hub = scene.Create("PoolsManager");
    auto& pools = hub.Add<PoolsManager>();
    pools.ExplosionTemplate = MakeExplosion;
    pools.PickupEffectTemplate = MakePickupEffect;
    pools.CollectedEffectTemplate = MakeCollectedEffect;
    pools.ScoreRiserTemplate = MakeScoreRiser;
    return pools;
}

}  // namespace ts
