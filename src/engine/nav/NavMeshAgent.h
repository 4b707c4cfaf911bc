#pragma once
// Steers its object along a path on the active navigation mesh. It does not move anything itself: the
// object's mover (a character controller) reads desiredVelocity every physics step, so walls and steps
// still apply.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts {

class NavMeshAgent : public Behaviour {
public:
    float speed = 4.86f;
    float stoppingDistance = 0.1f;

    // Plans a path from where the object stands; false (keeping no path) when none leads there.
    bool SetDestination(Vec3 target);
    void ResetPath() { corners_.clear(); next_ = 0; }
    bool hasPath() const { return next_ < corners_.size(); }
    Vec3 destination() const { return corners_.empty() ? Vec3{} : corners_.back(); }
    const std::vector<Vec3>& corners() const { return corners_; }
    // Towards the next corner at speed (y is 0); zero without a path.
    Vec3 desiredVelocity() const;

protected:
    // Passes the corners the object has reached.
    void FixedUpdate() override;

private:
    std::vector<Vec3> corners_;
    size_t next_ = 0;
};

}  // namespace ts
