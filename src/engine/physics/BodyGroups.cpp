#include "engine/physics/BodyGroups.h"

namespace ts {

int BodyGroups::Find(int i) {
    while (group_[static_cast<size_t>(i)] != i) {
        int up = group_[static_cast<size_t>(group_[static_cast<size_t>(i)])];
        group_[static_cast<size_t>(i)] = up;
        i = up;
    }
    return i;
}

void BodyGroups::Gather(const btCollisionWorld& world, const btAlignedObjectArray<btTypedConstraint*>& joints) {
    int n = world.getNumCollisionObjects();
    group_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) group_[static_cast<size_t>(i)] = i;
    for (int i = 0; i < joints.size(); ++i) {
        const btTypedConstraint& joint = *joints[i];
        const btRigidBody& a = joint.getRigidBodyA();
        const btRigidBody& b = joint.getRigidBodyB();
        // A joint to the world's fixed body or to a moved body holds nothing that could sleep together.
        if (!joint.isEnabled() || a.isStaticOrKinematicObject() || b.isStaticOrKinematicObject()) continue;
        if (a.getWorldArrayIndex() < 0 || b.getWorldArrayIndex() < 0) continue;
        int ra = Find(a.getWorldArrayIndex()), rb = Find(b.getWorldArrayIndex());
        if (ra != rb) group_[static_cast<size_t>(ra)] = rb;
    }
    // Every object points straight at its group's root, then the members are laid out group by group.
    for (int i = 0; i < n; ++i) group_[static_cast<size_t>(i)] = Find(i);
    start_.assign(static_cast<size_t>(n) + 1, 0);
    for (int i = 0; i < n; ++i) ++start_[static_cast<size_t>(group_[static_cast<size_t>(i)]) + 1];
    for (int i = 0; i < n; ++i) start_[static_cast<size_t>(i) + 1] += start_[static_cast<size_t>(i)];
    next_.assign(start_.begin(), start_.end() - 1);
    members_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) members_[static_cast<size_t>(next_[static_cast<size_t>(group_[static_cast<size_t>(i)])]++)] = i;
}

}  // namespace ts
