#pragma once
// The navigation mesh of one area (a town, a room): built from the static colliders below its object,
// shown or hidden with it. Agents walk on the surface that is active where they stand.
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace ts {

class NavMeshSurface : public Component {
public:
    NavMeshBuildSettings settings;

    // Collects the static, solid colliders below this object (shown or not) and builds the mesh.
    bool BuildNavMesh();
    const NavMesh& navMesh() const { return mesh_; }

    // The static, solid colliders below root in world space: boxes as boxes, meshes as triangles.
    static NavGeometry CollectGeometry(GameObject& root);
    // The built surface on an active object that has walkable ground within maxDistance of p.
    static NavMeshSurface* ActiveAt(Scene& scene, Vec3 p, float maxDistance);

    void OnAttach() override;
    void OnDestroy() override;

private:
    NavMesh mesh_;
    static inline std::vector<NavMeshSurface*> all_;
};

}  // namespace ts
