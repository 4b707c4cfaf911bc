/*
 * Builds the game's short-lived effects in code: particle bursts that differ only in a row of
 * numbers, and a floating text. Each Make function creates a new object under the given parent and
 * returns it. BuildPools stores four of these functions in the pool hub as templates, so it
 * creates no effect itself. The blood splash stays out of the hub and reaches the crowd through
 * SpawnBlood instead.
 */
#include "content/EffectTemplates.h"

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel3D.h"
#include "game/behaviours/ScoreRiseController.h"
#include "game/behaviours/Sparks.h"
#include "game/crowd/PoolsManager.h"

namespace ts {

namespace {
// Filled by position in the calls below, so field order matters: swapping two of the ranges would
// still compile.
struct BurstLook {
    int count;
    FloatRange lifetime;
    FloatRange speed;
    FloatRange size;
    Color color;
    float gravity;
};

// A burst that fires each time its object is switched on and then just falls and fades. Sizes are
// chosen to read on a phone from the drop camera's distance, tens of metres away.
GameObject& Burst(Scene& scene, GameObject* parent, const char* name, const BurstLook& look) {
    GameObject& g = scene.Create(name, parent);
    auto& p = g.Add<ParticleSystem>();
    p.burstOnEnable = look.count;
    // No steady stream, so the burst is the only source of particles.
    p.emissionRate = 0;
    p.startLifetime = look.lifetime;
    p.startSpeed = look.speed;
    p.startSize = look.size;
    p.startColor = look.color;
    // Same colour at zero alpha, so a particle fades without changing hue.
    p.endColor = {look.color.r, look.color.g, look.color.b, 0};
    p.gravityModifier = look.gravity;
    return g;
}
}  // namespace

GameObject& MakeExplosion(Scene& scene, GameObject* parent) {
    return Burst(scene, parent, "Explosion", {40, {0.5f, 0.8f}, {4.f, 8.f}, {0.8f, 1.4f}, {1.f, 0.55f, 0.1f}, 0.f});
}

GameObject& MakePickupEffect(Scene& scene, GameObject* parent) {
    return Burst(scene, parent, "PickupEffect", {30, {0.4f, 0.7f}, {3.f, 6.f}, {0.5f, 0.8f}, {1.f, 0.9f, 0.2f}, 0.f});
}

GameObject& MakeCollectedEffect(Scene& scene, GameObject* parent) {
    // The negative gravity, -0.2, makes these particles drift upwards instead of falling.
    return Burst(scene, parent, "CollectedEffect",
                 {40, {0.6f, 0.9f}, {4.f, 7.f}, {0.5f, 0.9f}, {0.3f, 1.f, 0.4f}, -0.2f});
}

GameObject& MakeBloodSplash(Scene& scene, GameObject* parent) {
    // Parent of the sparks below, which last at most 0.25 seconds and so are gone before the first
    // drop fades at 0.4.
    GameObject& g =
        Burst(scene, parent, "BloodSplash", {28, {0.4f, 0.7f}, {2.5f, 5.f}, {0.3f, 0.55f}, {0.86f, 0.08f, 0.1f}, 1.f});
    // A quick flash of white-hot sparks marks the knock itself.
    Burst(scene, &g, "ImpactSparks", {14, {0.12f, 0.25f}, {7.f, 11.f}, {0.15f, 0.25f}, {1.f, 0.95f, 0.75f}, 0.3f});
    g.Add<Sparks>();
    return g;
}

GameObject& MakeScoreRiser(Scene& scene, GameObject* parent) {
    GameObject& g = scene.Create("ScoreRiser", parent);
    auto& text = g.Add<TextLabel3D>();
    text.color = {1.f, 0.85f, 0.2f, 1};
    text.worldHeight = 2.f;
    // The controller needs its label handed over here.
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
