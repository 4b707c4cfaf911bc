#pragma once
// The contact points a collision pass found, as a surface sees them: for the closed-form contact tests,
// which compare ours with Bullet's GJK whichever body a manifold puts first.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace ts::test {

struct SurfacePoint {
    btVector3 normal;     // from the surface towards the other body, world
    btVector3 onSurface;  // world
    btScalar distance;
};

// Every point of the dispatcher's manifolds, each turned to face away from surface; the breaking
// threshold of the manifolds into breaking when asked.
inline std::vector<SurfacePoint> PointsFrom(const btCollisionObject& surface, btDispatcher& dispatcher,
                                            btScalar* breaking = nullptr) {
    std::vector<SurfacePoint> out;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (breaking) *breaking = m->getContactBreakingThreshold();
        const bool surfaceIsB = m->getBody1() == &surface;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            out.push_back({surfaceIsB ? p.m_normalWorldOnB : -p.m_normalWorldOnB,
                           surfaceIsB ? p.getPositionWorldOnB() : p.getPositionWorldOnA(), p.getDistance()});
        }
    }
    return out;
}

// One collision pass of a plain Bullet world over the surface and another body, the surface added first or
// second (the pair's order), with the dispatcher's algorithms; the points as PointsFrom gives them.
inline std::vector<SurfacePoint> OnePass(btCollisionObject& surface, btCollisionObject& other, bool surfaceFirst,
                                         btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                                         btScalar* breaking = nullptr) {
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    world.addCollisionObject(surfaceFirst ? &surface : &other);
    world.addCollisionObject(surfaceFirst ? &other : &surface);
    world.performDiscreteCollisionDetection();
    std::vector<SurfacePoint> out = PointsFrom(surface, dispatcher, breaking);
    world.removeCollisionObject(&other);
    world.removeCollisionObject(&surface);
    return out;
}

}  // namespace ts::test
