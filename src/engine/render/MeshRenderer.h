#pragma once
// Draws the object's MeshFilter mesh with a material. Objects sharing mesh and material are instanced.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace ts {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) : material(std::move(m)) {}

    std::shared_ptr<Material> material;
    // Beyond this distance from the camera the renderer is skipped (fine detail too small to see from
    // afar, such as the writing on 900 bonus pads); 0 draws it at any distance.
    float maxDrawDistance = 0;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }

private:
    bool enabled_ = true;
};

}  // namespace ts
