#pragma once
// The tunnel's look per mountain: a tint over the wall's per-vertex colours, and the fog of its air.
#include <memory>

#include "engine/core/Math.h"

namespace ts {

class Material;

struct MountainLook {
    Color tint;
    Color fog;
};

const MountainLook& LookOfMountain(int index);
std::shared_ptr<Material> TunnelMaterial(int index);

}  // namespace ts
