#pragma once
#include <memory>

#include "engine/physics/Collider.h"

namespace ts {

class Mesh;
class TriangleMeshData;

// Static triangle-mesh geometry (a level, a tunnel). Meant for static or kinematic use.
class MeshCollider : public Collider {
public:
    MeshCollider();
    explicit MeshCollider(std::shared_ptr<const Mesh> mesh);
    ~MeshCollider() override;
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    // Rebuilds the shape from the mesh as it is now.
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    size_t triangleCount() const;
    // Index in the source mesh of a triangle Bullet reported.
    int SourceTriangle(int bulletIndex) const;
    // The space behind the triangles (against their winding) is solid, as a tunnel's rock: a limb
    // driven deep into the wall comes back out in front even where behind is nearer.
    bool solidBehind() const { return solidBehind_; }
    void SetSolidBehind(bool solid);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;
    float InscribedRadius(Vec3) const override { return 0; }
    float Volume(Vec3) const override { return 0; }

private:
    std::shared_ptr<const Mesh> mesh_;
    bool solidBehind_ = false;
    std::unique_ptr<TriangleMeshData> data_;
    std::unique_ptr<TriangleMeshData> retired_;  // read by the shape being replaced
};

}  // namespace ts
