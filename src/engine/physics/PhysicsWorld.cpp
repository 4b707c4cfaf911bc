/*
 * Owns the Bullet world of one scene and keeps it in step with the scene's colliders, bodies and
 * joints. Components queue resolves, shape rebuilds and joints, which Flush handles; PushPoses
 * then hands poses set by code to Bullet. FixedStep runs both, steps the simulation once, writes
 * poses back and reports contacts, while SyncTransforms gives queries between steps an up-to-date
 * world. The lists hold plain pointers they do not own, so a component must be taken off them
 * before it goes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCapsuleAlgorithm.h"
#include "engine/physics/BoxSphereAlgorithm.h"
#include "engine/physics/BoxTriangleAlgorithm.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleTriangleAlgorithm.h"
#include "engine/physics/ConvexMeshAlgorithm.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ImpulseSolver.h"
#include "engine/physics/Joint.h"
#include "engine/physics/LayerFilter.h"
#include "engine/physics/PairDispatcher.h"
#include "engine/physics/PhysicsOwner.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticCcdWorld.h"
#include "engine/physics/SweepBroadphase.h"

namespace ts {

namespace {

// Touching surfaces average their friction and bounciness.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // 0.6 against 0.2 gives 0.4, where Bullet's default, the product, would give 0.12.
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Keeps the order of the rest, which matters for the depth-sorted bodies_, and does nothing when x
// is absent.
template <typename T>
void EraseValue(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// A piece waits on a list at most once; its own flag says whether it is on it.
template <typename T>
void Enqueue(std::vector<T*>& list, T& item, bool& queued) {
    if (queued) return;
    queued = true;
    list.push_back(&item);
}
template <typename T>
void Dequeue(std::vector<T*>& list, T& item, bool& queued) {
    if (!queued) return;
    queued = false;
    EraseValue(list, &item);
}

int DepthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// Guards the shifts by layer number: shifting a 32-bit value by a negative count, or by 32 or
// more, is undefined.
bool ValidLayer(int l) { return l >= 0 && l < PhysicsWorld::kLayers; }

uint64_t IdOfBody(const btRigidBody& b) { return PhysicsOwner::IdOf(b); }

// Orders joints by the id of body A, then of body B: (5, 2) comes before (5, 9), and both before
// (7, 1).
bool JointBefore(const btTypedConstraint* a, const btTypedConstraint* b) {
    uint64_t a0 = IdOfBody(a->getRigidBodyA()), b0 = IdOfBody(b->getRigidBodyA());
    if (a0 != b0) return a0 < b0;
    return IdOfBody(a->getRigidBodyB()) < IdOfBody(b->getRigidBodyB());
}

}  // namespace

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (auto* w = scene.GetSystem<PhysicsWorld>()) return *w;
    return scene.AddSystem<PhysicsWorld>(scene);
}

// The two combine callbacks are Bullet globals, so they apply to every Bullet world in the
// process.
PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    matrix_.fill(0xFFFFFFFFu);
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<PairDispatcher>(config_.get());
    // Limbs against the tunnel's triangles: closed form, not GJK per triangle.
    CapsuleTriangleAlgorithm::Register(*dispatcher_);
    // And so are trunks.
    BoxTriangleAlgorithm::Register(*dispatcher_);
    // Each part against the tunnel keeps the triangles near it instead of walking the mesh's tree each step.
    ConvexMeshAlgorithm::Register(*dispatcher_);
    // A head against another member's trunk: closed form, not GJK.
    BoxSphereAlgorithm::Register(*dispatcher_);
    // A limb against another member's trunk: closed form, not GJK.
    BoxCapsuleAlgorithm::Register(*dispatcher_);
    broadphase_ = std::make_unique<SweepBroadphase>();
    filter_ = std::make_unique<LayerFilter>();
    // Bullet asks the filter as a pair is added, so it has to be in place before the first object
    // enters.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<ImpulseSolver>();
    // Bullet's world keeps plain pointers to these four, so they must outlive it.
    world_ = std::make_unique<StaticCcdWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    // Rag dolls in a crowd stay as calm at 8 solver passes as at Bullet's 10 (no part faster
    // than its fall explains in the crowd bench), and the solver is the largest cost of a step.
    // At 6 a forearm wedged against a wall starts to pick up speed.
    world_->getSolverInfo().m_numIterations = 8;
    // Static geometry moved by code updates its own bounds; Bullet need not redo them all each step.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene destroys its objects (and with them every body, collider and joint) before its
    // systems; whatever is left is only unhooked here.
    for (int i = world_->getNumConstraints() - 1; i >= 0; --i) world_->removeConstraint(world_->getConstraint(i));
    auto& objects = world_->getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i) world_->removeCollisionObject(objects[i]);
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return *world_; }

void PhysicsWorld::SetGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (Rigidbody* b : bodies_) b->WakeUp();
}

float PhysicsWorld::sleepDelay() const { return world_->sleepDelay(); }

void PhysicsWorld::SetSleepDelay(float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Warn("PhysicsWorld: sleep delay {} is not a number of seconds; keeping {}", seconds, sleepDelay());
        return;
    }
    world_->SetSleepDelay(seconds);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Warn("PhysicsWorld: layer pair ({}, {}) is outside 0-31", a, b);
        return;
    }
    // The matrix stays symmetric: for layers 1 and 3, matrix_[1] changes bit 3 and matrix_[3]
    // changes bit 1.
    uint32_t bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        matrix_[a] |= bitB;
        matrix_[b] |= bitA;
    } else {
        matrix_[a] &= ~bitB;
        matrix_[b] &= ~bitA;
    }
    // Each proxy got its own copy of the mask when its object was added, so the change takes hold
    // when the next Flush adds everything again.
    filtersDirty_ = true;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (matrix_[a] >> b) & 1u;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const { return ValidLayer(layer) ? matrix_[layer] : 0; }

// The group is the bit of the object's own layer, 4 for layer 2; the mask holds the layers it may
// meet. A layer out of range gets layer 0's group but an empty mask.
void PhysicsWorld::AddObject(btCollisionObject& object, int layer) {
    int group = static_cast<int>(1u << (ValidLayer(layer) ? layer : 0));
    int mask = static_cast<int>(CollisionMask(layer));
    if (auto* rb = btRigidBody::upcast(&object)) world_->addRigidBody(rb, group, mask);
    else world_->addCollisionObject(&object, group, mask);
}

void PhysicsWorld::RemoveObject(btCollisionObject& object) {
    // Without a broadphase handle the object is not in the world, so a second removal does
    // nothing.
    if (!object.getBroadphaseHandle()) return;
    if (auto* rb = btRigidBody::upcast(&object)) world_->removeRigidBody(rb);
    else world_->removeCollisionObject(&object);
}

void PhysicsWorld::KeepApart(Rigidbody& a, Rigidbody& b) {
    a.KeepApart(b);
    b.KeepApart(a);
    btBroadphaseProxy* pa = a.bullet()->getBroadphaseHandle();
    btBroadphaseProxy* pb = b.bullet()->getBroadphaseHandle();
    // The filter is asked about new pairs only; one that already exists would go on colliding
    // unless it is taken out here.
    if (pa && pb) broadphase_->getOverlappingPairCache()->removeOverlappingPair(pa, pb, dispatcher_.get());
}

void PhysicsWorld::AllowContact(Rigidbody& a, Rigidbody& b) {
    a.AllowContact(b);
    b.AllowContact(a);
    btBroadphaseProxy* pa = a.bullet()->getBroadphaseHandle();
    btBroadphaseProxy* pb = b.bullet()->getBroadphaseHandle();
    // Only boxes that overlap now need their pair at once. The pair cache still asks the filter
    // before adding it, so layers and ignore groups hold.
    if (!pa || !pb || !TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax)) return;
    broadphase_->getOverlappingPairCache()->addOverlappingPair(pa, pb);
}

void PhysicsWorld::BodyEntered(Rigidbody& b) {
    bodies_.push_back(&b);
    hierarchyDirty_ = true;
    // A joint may have been waiting for just this body.
    retryJoints_ = true;
}

void PhysicsWorld::BodyLeft(Rigidbody& b) {
    EraseValue(bodies_, &b);
    CancelRebuild(b);
    // Done at once rather than left to RefreshHierarchy, or the children would keep a pointer to a
    // departed body until the next Flush.
    for (Rigidbody* other : bodies_)
        if (other->parentBody() == &b) other->SetParentBody(nullptr);
    hierarchyDirty_ = true;
}

void PhysicsWorld::OwnObjectEntered(Collider& c) {
    c.ownOrder_ = ++ownObjectsEntered_;
    ownObjects_.push_back(&c);
}

void PhysicsWorld::OwnObjectLeft(Collider& c) { EraseValue(ownObjects_, &c); }

void PhysicsWorld::QueueStaticSync(Collider& c) { Enqueue(movedStatics_, c, c.staticQueued_); }

void PhysicsWorld::CancelStaticSync(Collider& c) { Dequeue(movedStatics_, c, c.staticQueued_); }

void PhysicsWorld::QueueResolve(Collider& c) { Enqueue(pendingColliders_, c, c.queued_); }

void PhysicsWorld::CancelResolve(Collider& c) { Dequeue(pendingColliders_, c, c.queued_); }

void PhysicsWorld::QueueRebuild(Rigidbody& b) { Enqueue(pendingBodies_, b, b.queued_); }

void PhysicsWorld::CancelRebuild(Rigidbody& b) { Dequeue(pendingBodies_, b, b.queued_); }

void PhysicsWorld::QueueJoint(Joint& j) { Enqueue(pendingJoints_, j, j.queued_); }

// A waiting joint keeps queued_ set though it has left pendingJoints_, so both lists are searched
// whatever the flag says.
void PhysicsWorld::CancelJoint(Joint& j) {
    j.queued_ = false;
    EraseValue(pendingJoints_, &j);
    EraseValue(waitingJoints_, &j);
}

void PhysicsWorld::Flush() {
    // Colliders find their bodies, bodies rebuild their shapes, joints connect: in that order,
    // because each step needs the one before. Handling one may queue more of the same kind.
    while (!pendingColliders_.empty()) {
        // The batch is swapped out and its flags cleared first, so that a collider being resolved
        // can queue itself or others without disturbing the loop; the outer while picks those up.
        scratchColliders_.swap(pendingColliders_);
        for (Collider* c : scratchColliders_) c->queued_ = false;
        for (Collider* c : scratchColliders_) c->Resolve();
        scratchColliders_.clear();
    }
    while (!pendingBodies_.empty()) {
        scratchBodies_.swap(pendingBodies_);
        for (Rigidbody* b : scratchBodies_) b->queued_ = false;
        for (Rigidbody* b : scratchBodies_)
            if (b->inWorld()) b->RebuildShape();
        scratchBodies_.clear();
    }
    if (filtersDirty_) ReAddEverything();
    // Waiting joints are tried again only after this flag is set, as when a body enters. They move
    // over directly because their queued_ is still set and Enqueue would turn them away.
    if (retryJoints_) {
        for (Joint* j : waitingJoints_) pendingJoints_.push_back(j);
        waitingJoints_.clear();
        retryJoints_ = false;
    }
    while (!pendingJoints_.empty()) {
        scratchJoints_.swap(pendingJoints_);
        for (Joint* j : scratchJoints_) j->queued_ = false;
        // A joint that fails goes to the waiting list and not back to the pending one, or this
        // loop would never end.
        for (Joint* j : scratchJoints_)
            if (!j->TryCreate()) {
                j->queued_ = true;  // stays known to the world while it waits
                waitingJoints_.push_back(j);
            }
        scratchJoints_.clear();
    }
    if (hierarchyDirty_) RefreshHierarchy();
}

void PhysicsWorld::ReAddEverything() {
    filtersDirty_ = false;
    for (Rigidbody* b : bodies_) b->ReAdd();
    for (Collider* c : ownObjects_) c->ReAddOwnObject();
}

// Depth counts each transform above the body, with or without a Rigidbody: 0 at the root, 2 for a
// grandchild. The parent body is the nearest ancestor whose Rigidbody is in the world.
void PhysicsWorld::RefreshHierarchy() {
    hierarchyDirty_ = false;
    for (Rigidbody* b : bodies_) {
        b->SetDepth(DepthOf(b->transform()));
        Rigidbody* parent = nullptr;
        for (Transform* t = b->transform().parent(); t && !parent; t = t->parent())
            if (auto* rb = t->gameObject().Get<Rigidbody>(); rb && rb->inWorld()) parent = rb;
        b->SetParentBody(parent);
    }
    // Parents write their pose before their children, or a child would be moved after its write.
    std::sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* a, const Rigidbody* b) {
        // Ids break ties, so bodies of equal depth come in a fixed order whichever entered first.
        return a->depth() != b->depth() ? a->depth() < b->depth() : a->id() < b->id();
    });
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    PushPoses();
}

void PhysicsWorld::PushPoses() {
    if (!movedStatics_.empty()) {
        scratchColliders_.swap(movedStatics_);
        // The order of entry does not depend on which collider happened to move first.
        std::sort(scratchColliders_.begin(), scratchColliders_.end(),
                  [](const Collider* a, const Collider* b) { return a->ownOrder_ < b->ownOrder_; });
        for (Collider* c : scratchColliders_) c->staticQueued_ = false;
        for (Collider* c : scratchColliders_)
            if (c->SyncStatic()) world_->StaticMoved();
        scratchColliders_.clear();
    }
    for (Rigidbody* b : bodies_) b->SyncPose();
}

void PhysicsWorld::PullPoses() {
    for (Rigidbody* b : bodies_) b->PostStep();
}

// Takes the objects out of Bullet and puts them back in id order, so that the order of its lists
// no longer depends on how things came and went. Clearing the flag makes it run once per request.
void PhysicsWorld::FreshStart() {
    freshStartPending_ = false;
    struct Entry {
        btCollisionObject* object;
        uint64_t id;
        int group, mask;
    };
    std::vector<Entry> entries;
    auto& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        const btBroadphaseProxy* h = o->getBroadphaseHandle();
        if (!h) continue;
        // Group and mask are copied now because removal destroys the proxy that holds them.
        entries.push_back({o, PhysicsOwner::IdOf(*o), h->m_collisionFilterGroup, h->m_collisionFilterMask});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (auto* rb = btRigidBody::upcast(it->object)) world_->removeRigidBody(rb);
        else world_->removeCollisionObject(it->object);
    }
    // An empty broadphase starts its proxy ids and passes over.
    broadphase_->resetPool(dispatcher_.get());
    for (const Entry& e : entries) {
        if (auto* rb = btRigidBody::upcast(e.object)) world_->addRigidBody(rb, e.group, e.mask);
        else world_->addCollisionObject(e.object, e.group, e.mask);
    }
    // The joints were not taken out above, so their list is sorted on its own.
    world_->SortConstraints(&JointBefore);
    // Bullet's solver carries a random seed from step to step; this puts it back to its start.
    solver_->reset();
}

void PhysicsWorld::FixedStep(float dt) {
    if (!(dt > 0)) return;
    SyncTransforms();
    // Comes after the sync, so that objects it has just added are put in order too.
    if (freshStartPending_) FreshStart();
    // Has to come before the step, which changes the velocities.
    for (Rigidbody* b : bodies_) b->SnapshotVelocity();
    // With 0 as the substep limit Bullet advances by exactly dt in one step and carries no
    // leftover time over.
    world_->stepSimulation(dt, 0, dt);
    ++steps_;
    PullPoses();
    // Contacts go out after the poses are written back, so whoever hears of them finds the
    // transforms as the step left them.
    contacts_.Collect(*dispatcher_);
    contacts_.Dispatch();
}

}  // namespace ts
