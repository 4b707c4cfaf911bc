#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshSurface.h"

namespace ts {

namespace {
// How far from the mesh the object may stand and still start a path (its feet float a skin above).
constexpr float kStandTolerance = 1.f;

float FlatDistance(Vec3 a, Vec3 b) {
    Vec3 d{a.x - b.x, 0, a.z - b.z};
    return d.Length();
}
}  // namespace

bool NavMeshAgent::SetDestination(Vec3 target) {
    Vec3 from = transform().position();
    NavMeshSurface* surface = NavMeshSurface::ActiveAt(scene(), from, kStandTolerance);
    std::vector<Vec3> path;
    if (!surface || !surface->navMesh().CalculatePath(from, target, path)) {
        ResetPath();
        return false;
    }
    corners_ = std::move(path);
    next_ = 0;
    FixedUpdate();
    return true;
}

void NavMeshAgent::FixedUpdate() {
    Vec3 p = transform().position();
    while (next_ < corners_.size() && FlatDistance(p, corners_[next_]) <= stoppingDistance) ++next_;
}

Vec3 NavMeshAgent::desiredVelocity() const {
    if (!hasPath()) return {};
    Vec3 p = transform().position();
    Vec3 d{corners_[next_].x - p.x, 0, corners_[next_].z - p.z};
    float len = d.Length();
    if (len < 1e-5f) return {};
    // Slow down onto the last corner instead of overshooting it in one step.
    bool last = next_ + 1 == corners_.size();
    float s = last ? std::min(speed, len / 0.1f) : speed;
    return d * (s / len);
}

}  // namespace ts
