#pragma once
// A coarser mesh over the same bones as a skinned renderer's detailed one, shared by every renderer
// that wears it: drawn instead of the detailed mesh beyond `distance` from the camera, and always for
// shadows (a shadow shows no more than the outline). Vertex i takes the colour of the renderer's
// detailed vertex colourSource[i], so whatever is painted on the detailed mesh shows on it too.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace ts {

struct SkinLod {
    std::shared_ptr<const Mesh> mesh;
    std::vector<uint32_t> colourSource;
    float distance = 20.f;

    // A level for coarse whose colours come, vertex by vertex, from the nearest vertex of detailed that
    // follows the same bone and has the same colour at rest (falling back to the same bone, then the same
    // colour, then any vertex). Null when either mesh is empty.
    static std::shared_ptr<SkinLod> Make(std::shared_ptr<const Mesh> coarse, const Mesh& detailed, float distance);
};

}  // namespace ts
