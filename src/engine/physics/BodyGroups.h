#pragma once
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace ts {

// The world's bodies gathered into groups by their joints: a group is one jointed figure, or a body on its
// own. Groups are numbered by the world's object indices, which hold until objects come or go: gathered again
// whenever objects or joints come or go.
class BodyGroups {
public:
    void Gather(const btCollisionWorld& world, const btAlignedObjectArray<btTypedConstraint*>& joints);

    int GroupOf(const btCollisionObject& object) const { return group_[static_cast<size_t>(object.getWorldArrayIndex())]; }
    // The world indices of a group's members.
    const int* begin(int group) const { return members_.data() + start_[static_cast<size_t>(group)]; }
    const int* end(int group) const { return members_.data() + start_[static_cast<size_t>(group) + 1]; }
    int count() const { return static_cast<int>(group_.size()); }

private:
    int Find(int i);

    std::vector<int> group_;  // a root per object (parent links while gathering)
    std::vector<int> start_;
    std::vector<int> members_;
    std::vector<int> next_;
};

}  // namespace ts
