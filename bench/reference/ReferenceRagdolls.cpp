/*
 * Builds a Bullet world with a static trough and a crowd of jointed rag dolls, and times it one
 * fixed step at a time. A ReferenceCrowd owns the World, which adds the trough first and then
 * places the dolls by the same height function that shaped the mesh. Bullet keeps raw pointers to
 * shapes, bodies and joints, so ownership stays here and the order of members and removals matters
 * throughout. Step times the simulation alone and rebuilds the World when a run is complete;
 * RunReferenceRagdolls drives one full run and then inspects how it ended.
 */
#include "reference/ReferenceRagdolls.h"

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace ts::bench {

namespace {

constexpr btScalar kHalfPi = SIMD_HALF_PI;
constexpr btScalar kQuarterPi = SIMD_PI * btScalar(0.25);

// The trough: a U across x, falling along -z, with a bumpy floor. Width 40, length 160.
constexpr btScalar kWidth = 40, kLength = 160, kSlope = 0.35f;

btScalar TroughHeight(btScalar x, btScalar z) {
    btScalar across = x / (kWidth * 0.5f);
    btScalar u = 8.f * across * across;
    btScalar bumps = 0.35f * std::sin(x * 1.3f) * std::cos(z * 0.9f) + 0.2f * std::sin(z * 2.1f + x * 0.4f);
    return u + bumps + kSlope * z;
}

// Each member points into the ones before it: the mesh reads the two vectors in place, the shape
// uses the mesh and the object uses the shape. Reverse destruction therefore frees users first,
// and the vectors mustn't be resized once the mesh exists.
struct Trough {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btCollisionObject> object;

    explicit Trough(int cells) {
        // A row of cells needs one more point than it has cells, so the point at column i of row j
        // has index j * n + i.
        int n = cells + 1;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                btScalar x = (static_cast<btScalar>(i) / cells - 0.5f) * kWidth;
                btScalar z = (static_cast<btScalar>(j) / cells - 0.5f) * kLength;
                vertices.emplace_back(x, TroughHeight(x, z), z);
            }
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                // With 128 cells n is 129, so the first cell has corners 0, 1, 129 and 130 and
                // gives triangles 0, 129, 1 and 1, 129, 130. Both wind the same way, with their
                // normals facing up.
                int a = j * n + i, b = a + 1, c = a + n, d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        // Strides are in bytes. The vertex stride is the size of a whole btVector3, which holds a
        // fourth, padding scalar after x, y and z.
        mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(vertices.size()), &vertices[0][0], static_cast<int>(sizeof(btVector3)));
        // The flag asks for quantised bounds in the tree, which is built here from the finished
        // vertices.
        shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
    }
    int triangles() const { return static_cast<int>(indices.size() / 3); }
};

// The classic demo rag doll: eleven capsules of mass 1, hinges at the spine, knees and elbows, cone twists
// at the neck, hips and shoulders.
class Ragdoll {
public:
    // The order is fixed: bodies need their shapes, and joints refer to bodies by index. The world
    // is kept by reference and must outlive the doll.
    Ragdoll(btDynamicsWorld& world, const btVector3& at) : world_(world) {
        MakeShapes();
        MakeBodies(at);
        MakeJoints();
    }
    // Joints leave the world before the bodies they link, so the world never holds a joint to a
    // body that is gone. The objects themselves are freed afterwards, with the members.
    ~Ragdoll() {
        for (auto& j : joints_) world_.removeConstraint(j.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }
    Ragdoll(const Ragdoll&) = delete;
    Ragdoll& operator=(const Ragdoll&) = delete;

    const std::vector<std::unique_ptr<btRigidBody>>& bodies() const { return bodies_; }

private:
    // The values index the size table, the pose table, shapes_ and bodies_ alike, so a part added
    // or moved here must change in both tables too.
    enum Part { Pelvis, Spine, Head, LUpperLeg, LLowerLeg, RUpperLeg, RLowerLeg, LUpperArm, LLowerArm, RUpperArm,
                RLowerArm, kParts };

    void MakeShapes() {
        // Radius, then the height of the straight middle without the round caps: the pelvis is
        // 0.20 + 2 * 0.15 = 0.50 tall in all.
        const btScalar sizes[kParts][2] = {{0.15f, 0.20f}, {0.15f, 0.28f}, {0.10f, 0.05f}, {0.07f, 0.45f},
                                           {0.05f, 0.37f}, {0.07f, 0.45f}, {0.05f, 0.37f}, {0.05f, 0.33f},
                                           {0.04f, 0.25f}, {0.05f, 0.33f}, {0.04f, 0.25f}};
        for (auto& s : sizes) shapes_.push_back(std::make_unique<btCapsuleShape>(s[0], s[1]));
    }

    // Capsules stand along y, so a quarter turn about z lays one along x; the arms are placed that
    // way.
    static btTransform At(const btVector3& p, btScalar rollZ = 0) {
        btTransform t;
        t.setIdentity();
        t.setOrigin(p);
        if (rollZ != 0) t.getBasis().setEulerZYX(0, 0, rollZ);
        return t;
    }

    void MakeBodies(const btVector3& at) {
        const btTransform base = At(at);
        // Poses are relative to the doll's origin, which is near foot level: the lower legs are
        // centred at 0.2 and reach down to about -0.035.
        const btTransform local[kParts] = {
            At({0, 1.f, 0}),        At({0, 1.2f, 0}),       At({0, 1.6f, 0}),       At({-0.18f, 0.65f, 0}),
            At({-0.18f, 0.2f, 0}),  At({0.18f, 0.65f, 0}),  At({0.18f, 0.2f, 0}),   At({-0.35f, 1.45f, 0}, kHalfPi),
            At({-0.7f, 1.45f, 0}, kHalfPi), At({0.35f, 1.45f, 0}, -kHalfPi), At({0.7f, 1.45f, 0}, -kHalfPi)};
        for (int i = 0; i < kParts; ++i) {
            btVector3 inertia(0, 0, 0);
            // Bullet treats zero inertia as unable to turn, so it must be worked out from the
            // shape before the body is made.
            shapes_[i]->calculateLocalInertia(1, inertia);
            // The body takes its starting pose from the motion state, which it keeps a pointer to;
            // motions_ therefore has to outlive bodies_.
            motions_.push_back(std::make_unique<btDefaultMotionState>(base * local[i]));
            btRigidBody::btRigidBodyConstructionInfo info(1, motions_.back().get(), shapes_[i].get(), inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setDamping(0.05f, 0.85f);
            body->setDeactivationTime(0.8f);
            // A body can begin to fall asleep when its linear speed is below 1.6 and its angular
            // speed below 2.5. Changing these alters the awake count and the cost of later steps.
            body->setSleepingThresholds(1.6f, 2.5f);
            world_.addRigidBody(body.get());
            bodies_.push_back(std::move(body));
        }
    }

    static btTransform Frame(const btVector3& origin, btScalar yaw, btScalar pitch, btScalar roll) {
        btTransform t;
        t.setIdentity();
        t.getBasis().setEulerZYX(roll, yaw, pitch);
        t.setOrigin(origin);
        return t;
    }

    // Each frame is given in its own body's space, and the limits are angles in radians.
    void Hinge(Part a, Part b, const btTransform& fa, const btTransform& fb, btScalar low, btScalar high) {
        auto h = std::make_unique<btHingeConstraint>(*bodies_[a], *bodies_[b], fa, fb);
        h->setLimit(low, high);
        Add(std::move(h));
    }

    void Cone(Part a, Part b, const btTransform& fa, const btTransform& fb, btScalar s1, btScalar s2, btScalar twist) {
        auto c = std::make_unique<btConeTwistConstraint>(*bodies_[a], *bodies_[b], fa, fb);
        c->setLimit(s1, s2, twist);
        Add(std::move(c));
    }

    void Add(std::unique_ptr<btTypedConstraint> joint) {
        // The flag turns off collision between the two linked bodies. Neighbouring capsules
        // overlap at the start, as the pelvis and spine do, and their contacts would push against
        // the joint.
        world_.addConstraint(joint.get(), true);
        joints_.push_back(std::move(joint));
    }

    // The two pivots of a joint needn't meet exactly at the start. At the left knee the upper leg
    // puts it at 0.65 - 0.225 = 0.425 and the lower leg at 0.2 + 0.185 = 0.385, and the solver
    // closes the gap of 0.04 as it steps.
    void MakeJoints() {
        Hinge(Pelvis, Spine, Frame({0, 0.15f, 0}, 0, kHalfPi, 0), Frame({0, -0.15f, 0}, 0, kHalfPi, 0), -kQuarterPi,
              kHalfPi);
        Cone(Spine, Head, Frame({0, 0.30f, 0}, 0, 0, kHalfPi), Frame({0, -0.14f, 0}, 0, 0, kHalfPi), kQuarterPi,
             kQuarterPi, kHalfPi);
        Cone(Pelvis, LUpperLeg, Frame({-0.18f, -0.10f, 0}, 0, 0, -kQuarterPi * 5),
             Frame({0, 0.225f, 0}, 0, 0, -kQuarterPi * 5), kQuarterPi, kQuarterPi, 0);
        Hinge(LUpperLeg, LLowerLeg, Frame({0, -0.225f, 0}, 0, kHalfPi, 0), Frame({0, 0.185f, 0}, 0, kHalfPi, 0), 0,
              kHalfPi);
        Cone(Pelvis, RUpperLeg, Frame({0.18f, -0.10f, 0}, 0, 0, kQuarterPi), Frame({0, 0.225f, 0}, 0, 0, kQuarterPi),
             kQuarterPi, kQuarterPi, 0);
        Hinge(RUpperLeg, RLowerLeg, Frame({0, -0.225f, 0}, 0, kHalfPi, 0), Frame({0, 0.185f, 0}, 0, kHalfPi, 0), 0,
              kHalfPi);
        Cone(Spine, LUpperArm, Frame({-0.2f, 0.15f, 0}, 0, 0, SIMD_PI), Frame({0, -0.18f, 0}, 0, 0, kHalfPi),
             kHalfPi, kHalfPi, 0);
        Hinge(LUpperArm, LLowerArm, Frame({0, 0.18f, 0}, 0, kHalfPi, 0), Frame({0, -0.14f, 0}, 0, kHalfPi, 0), 0,
              kHalfPi);
        Cone(Spine, RUpperArm, Frame({0.2f, 0.15f, 0}, 0, 0, 0), Frame({0, -0.18f, 0}, 0, 0, kHalfPi), kHalfPi,
             kHalfPi, 0);
        Hinge(RUpperArm, RLowerArm, Frame({0, 0.18f, 0}, 0, kHalfPi, 0), Frame({0, -0.14f, 0}, 0, kHalfPi, 0), 0,
              kHalfPi);
    }

    btDynamicsWorld& world_;
    // Declared so that users come after what they use: destruction runs backwards through joints,
    // bodies, motion states and shapes.
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
};

}  // namespace

// The world keeps pointers to the four objects declared before it, so they must be built earlier
// and destroyed later. The trough and dolls come after it and go first.
struct ReferenceCrowd::World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Trough trough;
    std::vector<std::unique_ptr<Ragdoll>> dolls;

    explicit World(const ReferenceOptions& options) : trough(options.gridCells) {
        world.setGravity(btVector3(0, -10, 0));
        world.addCollisionObject(trough.object.get());
        // Ten to a row across the trough, rows up its slope, each doll a little above the floor.
        for (int k = 0; k < options.dolls; ++k) {
            // With 100 dolls, x runs from -4.5 * 2.2 = -9.9 to 9.9 within a row, and z from 72 in
            // the first row to 49.5 in the tenth, all inside the trough.
            btScalar x = (static_cast<btScalar>(k % 10) - 4.5f) * 2.2f;
            btScalar z = kLength * 0.45f - static_cast<btScalar>(k / 10) * 2.5f;
            dolls.push_back(std::make_unique<Ragdoll>(world, btVector3(x, TroughHeight(x, z) + 1.5f, z)));
        }
    }
    // The dolls take themselves out of the world, and the trough's object has to be out too before
    // it is freed, because the world's own destructor still walks the objects it holds.
    ~World() {
        dolls.clear();
        world.removeCollisionObject(trough.object.get());
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
};

ReferenceCrowd::ReferenceCrowd(const ReferenceOptions& options)
    : options_(options), world_(std::make_unique<World>(options)) {}

ReferenceCrowd::~ReferenceCrowd() = default;

double ReferenceCrowd::Step() {
    // The restart waits for the next call, so after the last step of a run awake and finite still
    // see its final state. The old world is freed before the new one is built, and both happen
    // before the clock starts.
    if (steps_ == options_.steps) {
        world_.reset();
        world_ = std::make_unique<World>(options_);
        steps_ = 0;
    }
    ++steps_;
    auto t0 = std::chrono::steady_clock::now();
    // With zero substeps Bullet advances by exactly the time given, in one step, with no leftover
    // time carried over. Each call is thus the same 0.02 s of simulation.
    world_->world.stepSimulation(0.02f, 0, 0.02f);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

int ReferenceCrowd::triangles() const { return world_->trough.triangles(); }

// Counts bodies and not dolls, so 100 dolls can give up to 1,100.
int ReferenceCrowd::awake() const {
    int n = 0;
    for (auto& doll : world_->dolls)
        for (auto& body : doll->bodies()) n += body->isActive() ? 1 : 0;
    return n;
}

// Checks positions and not rotations, and stops at the first NaN or infinity.
bool ReferenceCrowd::finite() const {
    for (auto& doll : world_->dolls)
        for (auto& body : doll->bodies()) {
            const btVector3& p = body->getWorldTransform().getOrigin();
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z())) return false;
        }
    return true;
}

ReferenceResult RunReferenceRagdolls(const ReferenceOptions& options) {
    ReferenceCrowd crowd(options);
    ReferenceResult result;
    result.triangles = crowd.triangles();
    // The 11 must match kParts, which is private to Ragdoll.
    result.bodies = options.dolls * 11;
    result.stepMs.reserve(static_cast<size_t>(options.steps));
    // Exactly options.steps calls on a new crowd never trigger the restart, so the checks below
    // see the end of this run.
    for (int i = 0; i < options.steps; ++i) result.stepMs.push_back(crowd.Step());
    result.awakeAtEnd = crowd.awake();
    result.finite = crowd.finite();
    return result;
}

}  // namespace ts::bench
