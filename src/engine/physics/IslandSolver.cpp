/*
The islands are built and walked as in Bullet 3.24's btSimulationIslandManager.cpp (buildIslands,
processIslands); altered: the bodies laid out by island in one pass instead of sorted (the order of an
island's bodies changes nothing in its solve), and the contacts sorted on island numbers read once.

Bullet Continuous Collision Detection and Physics Library
Copyright (c) 2003-2006 Erwin Coumans  https://bulletphysics.org

This software is provided 'as-is', without any express or implied warranty.
In no event will the authors be held liable for any damages arising from the use of this software.
Permission is granted to anyone to use this software for any purpose,
including commercial applications, and to alter it and redistribute it freely,
subject to the following restrictions:

1. The origin of this software must not be misrepresented; you must not claim that you wrote the original software. If you use this software in a product, an acknowledgment in the product documentation would be appreciated but is not required.
2. Altered source versions must be plainly marked as such, and must not be misrepresented as being the original software.
3. This notice may not be removed or altered from any source distribution.
*/
#include "engine/physics/IslandSolver.h"

#include <algorithm>

#include "engine/core/FetchAhead.h"

namespace ts {

namespace {

// A joint belongs to the island of its first body, or of its second when the first is static; a contact
// likewise.
int IslandOf(const btTypedConstraint& joint) {
    int a = joint.getRigidBodyA().getIslandTag();
    return a >= 0 ? a : joint.getRigidBodyB().getIslandTag();
}

int IslandOf(const btPersistentManifold& contact) {
    int a = contact.getBody0()->getIslandTag();
    return a >= 0 ? a : contact.getBody1()->getIslandTag();
}

constexpr int kAhead = 4;
// A body's state, flags and island tag lie within its first lines.
constexpr size_t kStateBytes = 256;
// A contact names its bodies at its end, after its points.
constexpr size_t kBodiesBytes = 128;
const char* BodiesOf(const btPersistentManifold* contact) {
    return reinterpret_cast<const char*>(contact) + sizeof(btPersistentManifold) - kBodiesBytes;
}

bool Awake(const btCollisionObject& body) {
    return body.getActivationState() == ACTIVE_TAG || body.getActivationState() == DISABLE_DEACTIVATION;
}

}  // namespace

void IslandSolver::Solve(btCollisionWorld& world, btSimulationIslandManager& islands, btConstraintSolver& solver,
                         btContactSolverInfo& info, const btAlignedObjectArray<btTypedConstraint*>& constraints,
                         btIDebugDraw* drawer) {
    solver_ = &solver;
    info_ = &info;
    dispatcher_ = world.getDispatcher();
    drawer_ = drawer;
    SortJoints(constraints);
    bodies_.resize(0);
    manifolds_.resize(0);
    joints_.resize(0);

    solver.prepareSolve(world.getNumCollisionObjects(), dispatcher_->getNumManifolds());
    // Bullet's other orders of contacts, and one island of everything, go Bullet's way.
    if (world.getDispatchInfo().m_deterministicOverlappingPairs || !islands.getSplitIslands()) {
        islands.buildAndProcessIslands(dispatcher_, &world, this);
    } else {
        LayOutIslands(world, islands.getUnionFind());
        SetIslandsAsleepOrAwake();
        GatherContacts();
        ProcessIslands();
    }
    SolveBatch();
    solver.allSolved(info, drawer);
}

void IslandSolver::SortJoints(const btAlignedObjectArray<btTypedConstraint*>& constraints) {
    const int count = constraints.size();
    jointKeys_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) jointKeys_[static_cast<size_t>(i)] = IslandOf(*constraints[i]);
    // The sort's order follows from the joints and their islands alone, and a crowd's islands often stay as
    // they were from one step to the next: then last step's order stands.
    bool same = jointKeys_ == lastJointKeys_ && static_cast<int>(lastJoints_.size()) == count;
    for (int i = 0; same && i < count; ++i) same = lastJoints_[static_cast<size_t>(i)] == constraints[i];
    if (same) return;
    lastJointKeys_ = jointKeys_;
    lastJoints_.resize(static_cast<size_t>(count));
    islandJoints_.resizeNoInitialize(count);
    for (int i = 0; i < count; ++i) {
        lastJoints_[static_cast<size_t>(i)] = constraints[i];
        islandJoints_[i] = {jointKeys_[static_cast<size_t>(i)], constraints[i]};
    }
    IslandSort<btTypedConstraint>::Sort(islandJoints_);
    sorted_.resizeNoInitialize(count);
    jointIslands_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        sorted_[i] = islandJoints_[i].item;
        jointIslands_[static_cast<size_t>(i)] = islandJoints_[i].island;
    }
}

void IslandSolver::LayOutIslands(btCollisionWorld& world, btUnionFind& unions) {
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    const int count = unions.getNumElements();
    // The union-find's elements are the moving bodies; each names its object (see
    // storeIslandActivationState). An island is numbered by its root.
    islandStart_.assign(static_cast<size_t>(count) + 1, 0);
    for (int i = 0; i < count; ++i) {
        int root = unions.find(i);
        unions.getElement(i).m_id = root;
        ++islandStart_[static_cast<size_t>(root) + 1];
    }
    for (int i = 0; i < count; ++i) islandStart_[static_cast<size_t>(i) + 1] += islandStart_[static_cast<size_t>(i)];
    members_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const btElement& element = unions.getElement(i);
        int& next = islandStart_[static_cast<size_t>(element.m_id)];
        members_[static_cast<size_t>(next++)] = objects[element.m_sz];
    }
    // Each start moved on to its island's end, which is the next island's start.
    for (int i = count; i > 0; --i) islandStart_[static_cast<size_t>(i)] = islandStart_[static_cast<size_t>(i) - 1];
    islandStart_[0] = 0;
}

void IslandSolver::SetIslandsAsleepOrAwake() {
    const int islands = static_cast<int>(islandStart_.size()) - 1;
    for (int island = 0; island < islands; ++island) {
        btCollisionObject** begin = members_.data() + islandStart_[static_cast<size_t>(island)];
        btCollisionObject** end = members_.data() + islandStart_[static_cast<size_t>(island) + 1];
        bool allSleeping = true;
        for (btCollisionObject** body = begin; body != end && allSleeping; ++body)
            if ((*body)->getIslandTag() == island && Awake(**body)) allSleeping = false;
        for (btCollisionObject** body = begin; body != end; ++body) {
            if ((*body)->getIslandTag() != island) continue;
            if (allSleeping) {
                (*body)->setActivationState(ISLAND_SLEEPING);
            } else if ((*body)->getActivationState() == ISLAND_SLEEPING) {
                (*body)->setActivationState(WANTS_DEACTIVATION);
                (*body)->setDeactivationTime(0.f);
            }
        }
    }
}

void IslandSolver::GatherContacts() {
    contacts_.resize(0);
    const int count = dispatcher_->getNumManifolds();
    btPersistentManifold** all = count ? dispatcher_->getInternalManifoldPointer() : nullptr;
    for (int i = 0; i < count; ++i) {
        // The contact a few on, and the bodies of the one before it: their states decide what is taken.
        if (i + 2 * kAhead < count) FetchAhead::Lines(BodiesOf(all[i + 2 * kAhead]), kBodiesBytes);
        if (i + kAhead < count) {
            FetchAhead::Lines(all[i + kAhead]->getBody0(), kStateBytes);
            FetchAhead::Lines(all[i + kAhead]->getBody1(), kStateBytes);
        }
        btPersistentManifold* contact = all[i];
        const btCollisionObject* a = contact->getBody0();
        const btCollisionObject* b = contact->getBody1();
        if (a->getActivationState() == ISLAND_SLEEPING && b->getActivationState() == ISLAND_SLEEPING) continue;
        // A moving kinematic body joins no island but wakes what it touches.
        if (a->isKinematicObject() && a->getActivationState() != ISLAND_SLEEPING && a->hasContactResponse())
            b->activate();
        if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING && b->hasContactResponse())
            a->activate();
        if (dispatcher_->needsResponse(a, b)) contacts_.push_back({IslandOf(*contact), contact});
    }
    IslandSort<btPersistentManifold>::Sort(contacts_);
    islandContacts_.resizeNoInitialize(contacts_.size());
    for (int i = 0; i < contacts_.size(); ++i) islandContacts_[i] = contacts_[i].item;
}

void IslandSolver::ProcessIslands() {
    const int islands = static_cast<int>(islandStart_.size()) - 1;
    const int numContacts = contacts_.size();
    int firstContact = 0;
    for (int island = 0; island < islands; ++island) {
        const int begin = islandStart_[static_cast<size_t>(island)];
        const int numBodies = islandStart_[static_cast<size_t>(island) + 1] - begin;
        if (numBodies == 0) continue;
        btCollisionObject** bodies = members_.data() + begin;
        bool sleeping = true;
        for (int i = 0; i < numBodies && sleeping; ++i) sleeping = !bodies[i]->isActive();
        // An island's contacts are the next run of the sorted ones, if that run is its own (as Bullet walks
        // them).
        int count = 0;
        if (firstContact < numContacts && contacts_[firstContact].island == island) {
            count = 1;
            while (firstContact + count < numContacts && contacts_[firstContact + count].island == island) ++count;
        }
        if (!sleeping) processIsland(bodies, numBodies, count ? &islandContacts_[firstContact] : nullptr, count, island);
        firstContact += count;
    }
}

void IslandSolver::FindJoints(int islandId, btTypedConstraint**& first, int& count) {
    auto lo = std::lower_bound(jointIslands_.begin(), jointIslands_.end(), islandId);
    auto hi = std::upper_bound(lo, jointIslands_.end(), islandId);
    count = static_cast<int>(hi - lo);
    first = count > 0 ? &sorted_[static_cast<int>(lo - jointIslands_.begin())] : nullptr;
}

void IslandSolver::processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                 int numManifolds, int islandId) {
    if (islandId < 0) {
        // Islands not split: everything in one go.
        btTypedConstraint** all = sorted_.size() ? &sorted_[0] : nullptr;
        solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, all, sorted_.size(), *info_, drawer_,
                            dispatcher_);
        return;
    }
    btTypedConstraint** first = nullptr;
    int count = 0;
    FindJoints(islandId, first, count);
    if (info_->m_minimumSolverBatchSize <= 1) {
        solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, first, count, *info_, drawer_, dispatcher_);
        return;
    }
    for (int i = 0; i < numBodies; ++i) bodies_.push_back(bodies[i]);
    for (int i = 0; i < numManifolds; ++i) manifolds_.push_back(manifolds[i]);
    for (int i = 0; i < count; ++i) joints_.push_back(first[i]);
    if (manifolds_.size() + joints_.size() > info_->m_minimumSolverBatchSize) SolveBatch();
}

void IslandSolver::SolveBatch() {
    btCollisionObject** bodies = bodies_.size() ? &bodies_[0] : nullptr;
    btPersistentManifold** manifolds = manifolds_.size() ? &manifolds_[0] : nullptr;
    btTypedConstraint** joints = joints_.size() ? &joints_[0] : nullptr;
    solver_->solveGroup(bodies, bodies_.size(), manifolds, manifolds_.size(), joints, joints_.size(), *info_, drawer_,
                        dispatcher_);
    bodies_.resize(0);
    manifolds_.resize(0);
    joints_.resize(0);
}

}  // namespace ts
