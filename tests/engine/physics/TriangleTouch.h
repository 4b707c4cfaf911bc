#pragma once
// One triangle in a plain Bullet world and one convex body touching it: for the closed-form contact
// tests, which compare the contacts of their algorithms with Bullet's GJK for the same pose.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/CapsuleTriangleAlgorithm.h"
#include "engine/physics/SurfacePoints.h"

namespace ts::test {

// The triangle faces +z in a frame of its own, tilted in its mesh (its bounds then reach past its
// plane, as a tunnel's do); the mesh turned and moved, so that frames matter.
inline const btVector3 kTriangle[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
inline const btTransform kTriangleInMesh(btQuaternion(btVector3(1, 1, 0).normalized(), 0.5f),
                                         btVector3(0.2f, 0.1f, -0.3f));
inline const btTransform kMeshPose(btQuaternion(btVector3(1, -2, 0.5f).normalized(), 0.8f), btVector3(3, -1, 2));
inline const btTransform kTrianglePose = kMeshPose * kTriangleInMesh;

// The contacts one collision pass finds between shape (pose in the triangle's frame) and the
// triangle tri (in the triangle's frame), from the triangle towards the shape; with the closed form
// registered by `closedForm`, or GJK if it is null.
inline std::vector<SurfacePoint> TouchTriangle(btCollisionShape& shape, const btTransform& atTriangle,
                                               void (*closedForm)(btCollisionDispatcher&), btScalar* breaking = nullptr,
                                               bool solidBehind = false, const btVector3* tri = kTriangle) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    if (closedForm) closedForm(dispatcher);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btTriangleMesh data;
    data.addTriangle(kTriangleInMesh * tri[0], kTriangleInMesh * tri[1], kTriangleInMesh * tri[2]);
    btBvhTriangleMeshShape mesh(&data, true);
    CapsuleTriangleAlgorithm::SetSolidBehind(mesh, solidBehind);
    btCollisionObject wall;
    wall.setCollisionShape(&mesh);
    wall.setWorldTransform(kMeshPose);
    wall.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    btCollisionObject body;
    body.setCollisionShape(&shape);
    body.setWorldTransform(kTrianglePose * atTriangle);
    world.addCollisionObject(&wall);
    world.addCollisionObject(&body);
    world.performDiscreteCollisionDetection();
    std::vector<SurfacePoint> out = PointsFrom(wall, dispatcher, breaking);
    world.removeCollisionObject(&body);
    world.removeCollisionObject(&wall);
    return out;
}

inline const SurfacePoint& Deepest(const std::vector<SurfacePoint>& found) {
    const SurfacePoint* best = &found.front();
    for (const SurfacePoint& p : found)
        if (p.distance < best->distance) best = &p;
    return *best;
}

}  // namespace ts::test
