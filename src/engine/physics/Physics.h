#pragma once
// Scene queries against the physics world.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace ts {

class Scene;

class Physics {
public:
    static constexpr int kAllLayers = ~0;

    // Closest hit along the ray within maxDistance on the layers in layerMask.
    static bool Raycast(Scene& scene, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                        int layerMask = kAllLayers, bool hitTriggers = false);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(Scene& scene, Vec3 origin, Vec3 direction, float maxDistance,
                                              int layerMask = kAllLayers, bool hitTriggers = false);
};

}  // namespace ts
