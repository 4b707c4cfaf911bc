#pragma once
// How a surface looks: a colour, an optional texture, vertex colours, lighting and shadow flags.
// Renderers that share a material (and a mesh) are drawn together in one call.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace ts {

class Material {
public:
    Material() = default;
    explicit Material(Color c) : color(c) {}

    std::string name;
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture;  // none draws as plain white
    bool vertexColors = false;         // multiply by the mesh's per-vertex colours
    bool unlit = false;                // colour as is: no light, no shadow
    bool receiveShadows = true;
    bool castShadows = true;
    bool fog = true;                   // false: the scene's fog leaves it alone (a sky)
    // Drawn after the solid surfaces and blended by its alpha, for a texture with see-through parts; a colour
    // whose alpha is below one is blended anyway.
    bool seeThrough = false;

    bool blended() const { return seeThrough || color.a < 0.999f; }
};

}  // namespace ts
