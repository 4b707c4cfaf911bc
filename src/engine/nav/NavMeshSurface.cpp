/*
 * Gathers static colliders below an object into geometry for NavMesh and finds the surface that
 * serves a given point. BuildNavMesh runs CollectGeometry and passes the result to its own mesh.
 * Surfaces enter a shared list in OnAttach and leave it in OnDestroy; ActiveAt searches that list
 * and passes over surfaces without a built mesh.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace ts {

namespace {

NavGeometry::Box BoxOf(const BoxCollider& box) {
    Vec3 s = box.transform().lossyScale();
    // Absolute scale keeps the half extents positive for mirrored objects: size 2 at scale -3
    // gives 3, not -3.
    Vec3 h = Scale(box.size(), {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 0.5f;
    return {box.WorldCenter(), h, box.WorldRotation()};
}

void AddMesh(const MeshCollider& mc, std::vector<Vec3>& v, std::vector<int>& t) {
    const Mesh* mesh = mc.mesh().get();
    if (!mesh) return;
    // All meshes share one vertex list, so indices shift by what is already there: with 8 vertices
    // present, index 2 becomes 10.
    int base = static_cast<int>(v.size());
    for (Vec3 p : mesh->vertices) v.push_back(mc.transform().TransformPoint(p));
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        uint32_t a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
        size_t n = mesh->vertices.size();
        // Once shifted, a bad index could hit another mesh's vertex or make Build refuse
        // everything, so only this triangle is dropped.
        if (a >= n || b >= n || c >= n) continue;
        for (uint32_t k : {a, b, c}) t.push_back(base + static_cast<int>(k));
    }
}

}  // namespace

void NavMeshSurface::OnAttach() { all_.push_back(this); }

// The list holds plain pointers, so a surface must leave it before its memory goes.
void NavMeshSurface::OnDestroy() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

NavGeometry NavMeshSurface::CollectGeometry(GameObject& root) {
    NavGeometry g;
    std::vector<Collider*> colliders;
    root.GetAllInChildren<Collider>(colliders, true);
    for (Collider* c : colliders) {
        // Triggers do not block, and colliders under a Rigidbody can move away from a mesh that is
        // built once.
        if (c->isTrigger() || c->gameObject().GetInParent<Rigidbody>()) continue;
        if (auto* box = dynamic_cast<BoxCollider*>(c))
            g.boxes.push_back(BoxOf(*box));
        else if (auto* mesh = dynamic_cast<MeshCollider*>(c))
            AddMesh(*mesh, g.vertices, g.triangles);
    }
    return g;
}

bool NavMeshSurface::BuildNavMesh() {
    NavGeometry g = CollectGeometry(gameObject());
    bool ok = mesh_.Build(g, settings);
    if (ok)
        Log::Info("NavMesh: {} built in {:.1f} ms ({} boxes, {} triangles, {} polygons)", gameObject().name(),
                  mesh_.buildMilliseconds(), g.boxes.size(), g.triangles.size() / 3, mesh_.polygonCount());
    return ok;
}

// The list spans scenes, hence the scene check. Where several surfaces qualify, the one attached
// first wins, not the nearest.
NavMeshSurface* NavMeshSurface::ActiveAt(Scene& scene, Vec3 p, float maxDistance) {
    for (NavMeshSurface* s : all_) {
        if (&s->scene() != &scene || !s->gameObject().activeInHierarchy() || !s->mesh_.built()) continue;
        Vec3 hit;
        if (s->mesh_.SamplePosition(p, maxDistance, hit)) return s;
    }
    return nullptr;
}

}  // namespace ts
