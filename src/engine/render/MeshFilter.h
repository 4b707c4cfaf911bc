#pragma once
// Holds the mesh of an object, shared with its renderer and its collider.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace ts {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace ts
