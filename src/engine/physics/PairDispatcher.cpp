/*
Process is adapted from Bullet 3.24's btCollisionDispatcher::defaultNearCallback and needsCollision, the
walk from btHashedOverlappingPairCache::processAllOverlappingPairs; altered: the checks inlined, the bodies
of pairs further on and their manifolds fetched ahead.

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
#include "engine/physics/PairDispatcher.h"

#include <typeinfo>

#include "engine/core/FetchAhead.h"

namespace ts {

namespace {

// How many pairs ahead the proxies, and then the bodies, are fetched.
constexpr int kProxiesAhead = 12;
constexpr int kBodiesAhead = 6;

btCollisionObject* Body(const btBroadphaseProxy* proxy) { return static_cast<btCollisionObject*>(proxy->m_clientObject); }

// The lines of a body the near callback and its algorithm read first: the pose, and the flags with the
// shape further on.
void FetchBody(const btCollisionObject* body) {
    FetchAhead::Line(&body->getWorldTransform());
    FetchAhead::Line(reinterpret_cast<const char*>(&body->getWorldTransform()) + 64);
    FetchAhead::Line(body->getCollisionShape());
}

// The lines of a manifold its algorithm reads first: its bodies, point count and thresholds at the end
// of it, and its first point.
void FetchManifold(const void* manifold) {
    const char* start = static_cast<const char*>(manifold);
    FetchAhead::Line(start + sizeof(btPersistentManifold) - 1);
    FetchAhead::Line(start + sizeof(btPersistentManifold) - 48);
    FetchAhead::Line(start + 16);
}

bool CollideWith(const btCollisionObject& a, const btCollisionObject& b) { return a.checkCollideWith(&b); }

}  // namespace

void PairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                               btDispatcher* dispatcher) {
    if (getNearCallback() != &btCollisionDispatcher::defaultNearCallback || info.m_deterministicOverlappingPairs ||
        info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE || dispatcher != this ||
        typeid(*pairs) != typeid(btHashedOverlappingPairCache))
        return btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    btBroadphasePairArray& array = pairs->getOverlappingPairArray();
    // The near callback never asks for a pair to go, so the walk is a plain one. The size is read every
    // time, as Bullet does.
    for (int i = 0; i < array.size(); ++i) {
        if (i + kProxiesAhead < array.size()) {
            const btBroadphasePair& later = array[i + kProxiesAhead];
            FetchAhead::Line(later.m_pProxy0);
            FetchAhead::Line(later.m_pProxy1);
        }
        if (i + kBodiesAhead < array.size()) {
            const btBroadphasePair& soon = array[i + kBodiesAhead];
            FetchBody(Body(soon.m_pProxy0));
            FetchBody(Body(soon.m_pProxy1));
            if (soon.m_algorithm) FetchAhead::Line(soon.m_algorithm);
            if (soon.m_internalInfo1) FetchManifold(soon.m_internalInfo1);
        }
        Process(array[i], info);
    }
}

void PairDispatcher::Process(btBroadphasePair& pair, const btDispatcherInfo& info) {
    btCollisionObject* a = Body(pair.m_pProxy0);
    btCollisionObject* b = Body(pair.m_pProxy1);
    if (!a->isActive() && !b->isActive()) return;
    if (!CollideWith(*a, *b) || !CollideWith(*b, *a)) return;
    btCollisionObjectWrapper aWrap(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper bWrap(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
    // The algorithm stays with the pair from step to step.
    if (!pair.m_algorithm) {
        pair.m_algorithm = findAlgorithm(&aWrap, &bWrap, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        pair.m_internalInfo1 = nullptr;
    }
    if (!pair.m_algorithm) return;
    btManifoldResult result(&aWrap, &bWrap);
    pair.m_algorithm->processCollision(&aWrap, &bWrap, info, &result);
    if (!pair.m_internalInfo1) KeepManifold(pair);
}

void PairDispatcher::KeepManifold(btBroadphasePair& pair) {
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    // None yet: asked again next time.
    pair.m_internalInfo1 = manifolds_.size() > 0 ? static_cast<void*>(manifolds_[0]) : nullptr;
}

}  // namespace ts
