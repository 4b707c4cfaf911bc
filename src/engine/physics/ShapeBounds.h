#pragma once
#include <btBulletCollisionCommon.h>

namespace ts {

// The world-space bounds of a body's shape, as Bullet's shapes compute them, without a virtual call for
// the shapes a crowd is made of. Capsules, boxes and spheres take the very same float operations as
// their getAabb (adapted from Bullet 3.24, zlib licence: see below), so the bounds are bit for bit the
// same; any other shape asks itself.
//
// Bullet Continuous Collision Detection and Physics Library
// Copyright (c) 2003-2009 Erwin Coumans  https://bulletphysics.org
// This software is provided 'as-is', without any express or implied warranty. In no event will the
// authors be held liable for any damages arising from the use of this software. Permission is granted
// to anyone to use this software for any purpose, including commercial applications, and to alter it
// and redistribute it freely, subject to the following restrictions:
// 1. The origin of this software must not be misrepresented; you must not claim that you wrote the
//    original software. If you use this software in a product, an acknowledgment in the product
//    documentation would be appreciated but is not required.
// 2. Altered source versions must be plainly marked as such, and must not be misrepresented as being
//    the original software.
// 3. This notice may not be removed or altered from any source distribution.
// (Altered: the shape's type picks the formula instead of a virtual call.)
class ShapeBounds {
public:
    static void Of(const btCollisionShape& shape, const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) {
        switch (shape.getShapeType()) {
            case CAPSULE_SHAPE_PROXYTYPE: return Capsule(static_cast<const btCapsuleShape&>(shape), t, aabbMin, aabbMax);
            case BOX_SHAPE_PROXYTYPE: return Box(static_cast<const btBoxShape&>(shape), t, aabbMin, aabbMax);
            case SPHERE_SHAPE_PROXYTYPE: return Sphere(static_cast<const btSphereShape&>(shape), t, aabbMin, aabbMax);
            default: shape.getAabb(t, aabbMin, aabbMax);
        }
    }

private:
    static void Capsule(const btCapsuleShape& s, const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) {
        btScalar r = s.getRadius();
        btVector3 halfExtents(r, r, r);
        halfExtents[s.getUpAxis()] = r + s.getHalfHeight();
        Extend(halfExtents, t, aabbMin, aabbMax);
    }
    static void Box(const btBoxShape& s, const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) {
        // btBoxShape keeps btConvexInternalShape's margin.
        btScalar margin = s.btConvexInternalShape::getMargin();
        Extend(s.getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin), t, aabbMin, aabbMax);
    }
    static void Sphere(const btSphereShape& s, const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) {
        // A sphere's margin is its radius.
        btScalar r = s.getRadius();
        btVector3 extent(r, r, r);
        aabbMin = t.getOrigin() - extent;
        aabbMax = t.getOrigin() + extent;
    }
    static void Extend(const btVector3& halfExtents, const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) {
        btMatrix3x3 absBasis = t.getBasis().absolute();
        btVector3 extent = halfExtents.dot3(absBasis[0], absBasis[1], absBasis[2]);
        aabbMin = t.getOrigin() - extent;
        aabbMax = t.getOrigin() + extent;
    }
};

}  // namespace ts
