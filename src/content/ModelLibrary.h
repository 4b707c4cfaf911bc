#pragma once
// The game's models by name (assets/models/<name>.glb) and the one table of animator parameters the
// behaviours set: "Run", "isWalking", "isAttacking", "isEating", "Walk", "Wave", "Sit", each holding
// its clip while on. The crew's "Idle", "Wave", "Cheer1" and "Cheer2" are triggers: clips by name.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ts {

class Animator;
class GameObject;
class Scene;

class ModelLibrary {
public:
    // Every model the game shows, for loading them all at start-up.
    static const std::vector<std::string>& Names();
    // Loads every model once (later instances share them); returns the milliseconds it took.
    static double Preload();
    // An instance of the named model under parent, its animator (if any) bound to the parameters.
    static GameObject& Spawn(Scene& scene, GameObject& parent, const std::string& name, Color tint = {1, 1, 1, 1},
                             Vec3 standInSize = {1, 1, 1});
    static void BindParameters(Animator& animator);
};

}  // namespace ts
