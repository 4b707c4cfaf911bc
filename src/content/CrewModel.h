#pragma once
// The crew member's model (assets/models/crew.glb) fitted onto the rag doll: one rigid-skinned body mesh
// whose vertices follow the part of the same name (the model's bones are named after the bodies), the
// model's own colours with the clothes marked for the member's colour, the face as a mesh of its own on
// the head (its material changes with the mood), the standing clips over the doll's bones, and the
// coarse stand-in (assets/models/crew_lod.glb) drawn far away and for shadows.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinLod.h"

namespace ts {

struct CrewModel {
    // Beyond this distance from the camera a member is drawn at the coarse level: about a tenth of the
    // screen's height in portrait, where the coarse level's fewer facets no longer show.
    static constexpr float kFarDistance = 16.f;

    bool ok = false;                          // false: the model is missing or does not fit the doll
    std::shared_ptr<Mesh> body;               // boneIndices = part index; colours white (the member paints)
    std::vector<Color> colours;               // per body vertex: the model's colour
    std::vector<uint8_t> clothes;             // per body vertex: 1 where the member's colour goes
    std::shared_ptr<Mesh> face;               // in the head's frame; null when the model has none
    std::vector<std::shared_ptr<const AnimationClip>> clips;  // over parts 1..10, "Idle" first
    std::shared_ptr<const SkinLod> far;       // null without a fitting coarse model

    // Built once from the model cache. partNames are the doll's bodies in part order; headPart indexes it.
    static const CrewModel& Get(const std::vector<std::string>& partNames, int headPart);
    static CrewModel Build(const struct Model& model, const std::vector<std::string>& partNames, int headPart,
                           const struct Model* far = nullptr);
};

}  // namespace ts
