#pragma once
// Reads a binary glTF (.glb) into a Model: triangle meshes with normals, vertex colours, uvs and
// materials; skins (joints, inverse bind matrices, up to four weights a vertex); animation clips
// (translation, rotation and scale channels, linear and step). glTF is right-handed and ours is not:
// z is mirrored on the way in (and the triangles' winding with it). Colours arrive linear and are kept
// in the display space the renderer works in. Images are never decoded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Model.h"

namespace ts {

class GltfLoader {
public:
    // Null with a reason in error when the bytes are not a model we can draw.
    static std::shared_ptr<Model> FromBytes(const std::vector<uint8_t>& bytes, const std::string& name,
                                            std::string& error);
};

}  // namespace ts
