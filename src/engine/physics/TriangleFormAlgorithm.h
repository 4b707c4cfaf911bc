#pragma once
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletCollisionCommon.h>

#include <new>

namespace ts {

// Bullet's narrow phase for one kind of convex shape against one triangle of a mesh, in a closed form
// instead of GJK. The mesh's walk hands it each triangle near the body and the contacts go into the
// pair's shared manifold, as GJK's did. Form names the shape (Form::Shape, Form::kShapeType) and finds
// the contacts (Form::Prepare once for the body and mesh, Form::Collide for each triangle).
template <class Form>
class TriangleFormAlgorithm : public btCollisionAlgorithm {
public:
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper*,
                                                       const btCollisionObjectWrapper*) override {
            void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Form));
            return new (memory) Form(info);
        }
    };

    // From now on this shape's contacts with triangles in this dispatcher come from here.
    static void Register(btCollisionDispatcher& dispatcher) {
        // Holds no state: one serves every dispatcher.
        static CreateFunc create;
        dispatcher.registerCollisionCreateFunc(Form::kShapeType, TRIANGLE_SHAPE_PROXYTYPE, &create);
    }
    // Marks a mesh shape whose triangles have solid ground behind them, in its second user index,
    // which nothing else uses.
    static void SetSolidBehind(btCollisionShape& mesh, bool solid) { mesh.setUserIndex2(solid ? kSolidBehind : 0); }
    static bool SolidBehind(const btCollisionShape& mesh) { return mesh.getUserIndex2() == kSolidBehind; }

    explicit TriangleFormAlgorithm(const btCollisionAlgorithmConstructionInfo& info) : btCollisionAlgorithm(info) {}

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        // Registered for the shape first, the order in which the mesh's walk asks.
        if (!result->getPersistentManifold() || body0->getCollisionShape()->getShapeType() != Form::kShapeType) return;
        const auto* triangle = static_cast<const btTriangleShape*>(body1->getCollisionShape());
        Form::Collide(Form::Prepare(static_cast<const typename Form::Shape&>(*body0->getCollisionShape()),
                                    body0->getWorldTransform(), body1->getWorldTransform(), *result),
                      triangle->m_vertices1, triangle->getMargin(),
                      SolidBehind(*body1->getCollisionObject()->getCollisionShape()), *result);
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    // The manifold belongs to the mesh pair's algorithm.
    void getAllContactManifolds(btManifoldArray&) override {}

private:
    static constexpr int kSolidBehind = 1;
};

}  // namespace ts
