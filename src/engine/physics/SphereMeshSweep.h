#pragma once
#include <btBulletCollisionCommon.h>

namespace ts {

// A sphere swept along a segment against the triangles of a mesh, solved exactly per triangle
// (face, edges, corners) instead of by Bullet's iterative convex cast. Triangles count from
// both sides: tunnel walls have no thickness. Each hit earlier than the result's best so far
// goes to the result, which may still turn it down (a body moving along a wall).
class SphereMeshSweep : public btTriangleCallback {
public:
    // A triangle of a mesh in the mesh's own frame, as its tree hands it out.
    struct Triangle {
        btVector3 corners[3];
        int part, index;
    };

    struct Hit {
        btScalar fraction;
        btVector3 normal;  // from the triangle towards the sphere
        btVector3 point;   // on the triangle
    };

    // Earliest touch of a sphere moving from `from` by `motion` (fractions 0..maxFraction).
    // Already touching at the start is a hit at 0.
    static bool SweepTriangle(const btVector3& from, const btVector3& motion, btScalar radius,
                              const btVector3* triangle, btScalar maxFraction, Hit& hit);

    // Sweeps against one mesh object; from and to are world positions of the sphere's centre.
    static void Sweep(btCollisionObject& object, btBvhTriangleMeshShape& mesh, btScalar radius, const btVector3& from,
                      const btVector3& to, btCollisionWorld::ConvexResultCallback& result);

    // The same sweep against triangles of that mesh gathered beforehand, in the order its tree gives them:
    // the same result as Sweep when every triangle the sphere can touch on its way is among them.
    static void SweepTriangles(btCollisionObject& object, Triangle* triangles, size_t count, btScalar radius,
                               const btVector3& from, const btVector3& to,
                               btCollisionWorld::ConvexResultCallback& result);

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override;

private:
    SphereMeshSweep(btCollisionObject& object, btScalar radius, const btVector3& fromLocal, const btVector3& toLocal,
                    btCollisionWorld::ConvexResultCallback& result);

    btCollisionObject& object_;
    btScalar radius_;
    btVector3 from_, motion_;
    btCollisionWorld::ConvexResultCallback& result_;
};

}  // namespace ts
