#pragma once
// The look of each mountain: a tint over the rock, the fog of its air (also the sky at the horizon), and
// the sky's colour overhead; and the wall's colours, rock banded by height with snow near the top.
#include <memory>

#include "engine/core/Math.h"

namespace ts {

class Material;
class Mesh;

struct MountainLook {
    Color tint;
    Color fog;
    Color Zenith() const { return {fog.r * 0.5f, fog.g * 0.74f, fog.b * 0.95f, 1.f}; }
    // Half way from white to the tint: a hint of the mountain's colour, the rock still reading as rock.
    Color RockTint() const { return Lerp(Color{1, 1, 1, 1}, tint, 0.5f); }
};

const MountainLook& LookOfMountain(int index);
std::shared_ptr<Material> TunnelMaterial(int index);
// Repaints the wall's vertex colours: rock darker low and lighter high, in bands, snow above the snow
// line. The same wall always gets the same colours.
void PaintTunnelWall(Mesh& mesh);

}  // namespace ts
