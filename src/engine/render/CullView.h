#pragma once
// How one pass of a frame looks at the scene (the camera's pass or the light's shadow pass): its clip
// volume and its eye, for skipping what it cannot see and choosing how much detail a renderer gets.
#include <cstdint>

#include "engine/render/Frustum.h"

namespace ts {

class Camera;
class SkinnedMeshRenderer;

struct CullView {
    enum class Detail : uint8_t { Hidden, Full, Coarse };

    Frustum frustum;
    Vec3 eye{};
    bool shadows = false;  // the shadow pass: a renderer with a coarse level casts with it at any distance

    // The camera's view at that aspect ratio.
    static CullView Of(const Camera& camera, float aspect);
    bool Sees(const Bounds& world) const { return frustum.Intersects(world); }
    // For a skinned renderer whose posed box is world.
    Detail Pick(const SkinnedMeshRenderer& renderer, const Bounds& world) const;
};

}  // namespace ts
