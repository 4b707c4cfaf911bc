#pragma once
// The pooled effects as an editor would have made them: particle bursts and floating texts, each starting
// its effect when switched on.
namespace ts {

class GameObject;
class PoolsManager;
class Scene;

GameObject& MakeExplosion(Scene& scene, GameObject* parent);
GameObject& MakePickupEffect(Scene& scene, GameObject* parent);
GameObject& MakeCollectedEffect(Scene& scene, GameObject* parent);
GameObject& MakeScoreRiser(Scene& scene, GameObject* parent);
GameObject& MakeBloodSplash(Scene& scene, GameObject* parent);

// The pool hub object with its effect templates. Cash pickups are the town's and are set by its builder.
PoolsManager& BuildPools(Scene& scene);

}  // namespace ts
