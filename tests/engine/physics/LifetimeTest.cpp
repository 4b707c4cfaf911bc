/*
 * Takes physics objects away while they are in use and checks what the simulation keeps: from
 * inside contact callbacks, then piece by piece from a jointed doll. Deferred destroys are
 * followed by a run before their effect is checked. Last, a pile of jointed bodies is simulated
 * twice in scenes of its own, and the poses must agree bit for bit.
 */
#include <cstring>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsFixture.h"

using namespace ts;
using namespace ts::test;

namespace {

// Destroys something from inside a contact callback.
struct Wrecker : Behaviour {
    // With both left unset the behaviour only counts; immediate chooses between destroying the
    // victim during the callback and leaving it to the scene's deferred destroy.
    GameObject* victim = nullptr;
    bool immediate = false;
    bool self = false;
    int calls = 0;
    int* tally = nullptr;  // outlives the behaviour
    void OnCollisionEnter(const Collision&) override {
        // Counted first, before anything is destroyed.
        if (tally) ++*tally;
        ++calls;
        if (self) scene().Destroy(gameObject());
        if (victim && immediate) scene().DestroyImmediate(*victim);
        else if (victim) scene().Destroy(*victim);
        // One destroy is enough: a later contact must not use a pointer to an object that may be
        // gone.
        victim = nullptr;
    }
};

}  // namespace

TEST_F(PhysicsTest, DestroyingObjectsMidContactIsSafeAndTheyGetNoEvents) {
    GameObject& ground = Ground(0);
    int groundEnters = 0;
    // The count lives in the test, so it can still be read after the ground and its behaviour are
    // destroyed.
    ground.Add<Wrecker>().tally = &groundEnters;
    // Landing together: one destroys the ground (deferred), one another ball at once, one itself.
    GameObject& a = Ball({-3, 1, 0}, 0.5f, "A");
    GameObject& b = Ball({0, 1, 0}, 0.5f, "B");
    GameObject& c = Ball({3, 1, 0}, 0.5f, "C");
    GameObject& spare = Ball({6, 1, 0}, 0.5f, "Spare");
    // Without gravity it hangs at its place and touches nothing, so only B's callback can remove
    // it.
    spare.Get<Rigidbody>()->SetUseGravity(false);
    auto& wa = a.Add<Wrecker>();
    wa.victim = &ground;
    auto& wb = b.Add<Wrecker>();
    wb.victim = &spare;
    wb.immediate = true;
    c.Add<Wrecker>().self = true;
    Run(1.f);
    EXPECT_EQ(wa.calls, 1);
    EXPECT_EQ(wb.calls, 1);
    EXPECT_EQ(scene.Find("Spare"), nullptr);
    EXPECT_EQ(scene.Find("C"), nullptr);
    EXPECT_EQ(scene.Find("Ground"), nullptr);
    EXPECT_LE(groundEnters, 1);  // the first contact may reach it before the destroy
    Run(1.f);
    // A ball of radius 0.5 would rest at 0.5; below -1 it must have fallen through where the
    // ground was.
    EXPECT_LT(a.transform().position().y, -1.f);  // the ground went with its object
}

// The doll is taken apart in an awkward order: the body a joint is connected to, then a collider
// whose body remains, then the root with all that is left.
TEST_F(PhysicsTest, DestroyingBodiesCollidersAndJointsInAnyOrderIsSafe) {
    Ground(0);
    GameObject& root = scene.Create("Doll");
    GameObject& upper = scene.Create("Upper", &root);
    upper.transform().SetPosition({0, 3, 0});
    auto& rbUpper = upper.Add<Rigidbody>();
    upper.Add<CapsuleCollider>(0.2f, 1.f);
    GameObject& lower = scene.Create("Lower", &upper);
    lower.transform().SetPosition({0, 2, 0});
    lower.Add<CapsuleCollider>(0.2f, 1.f);  // before its body: first part of the upper body
    auto& rbLower = lower.Add<Rigidbody>();
    auto& knee = lower.Add<HingeJoint>();
    knee.SetConnectedBody(&rbUpper);
    knee.SetAnchor({0, 0.5f, 0});
    knee.SetAxis({1, 0, 0});
    knee.SetLimits(0, 120);
    Run(0.2f);
    EXPECT_TRUE(knee.isConnected());
    // The lower capsule has moved over to its own body, so each body counts one.
    EXPECT_EQ(rbUpper.colliders().size(), 1u);
    EXPECT_EQ(rbLower.colliders().size(), 1u);

    scene.Destroy(rbUpper);  // the joint loses its partner and must not pin to the world
    Run(0.2f);
    EXPECT_FALSE(knee.isConnected());
    // With no body left above it, the collider stays as static geometry.
    EXPECT_EQ(upper.Get<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(upper.Get<Collider>()->inSimulation());
    Run(2.f);
    scene.Destroy(*lower.Get<Collider>());
    Run(0.1f);
    // The body itself outlives its last collider and just has none.
    EXPECT_TRUE(rbLower.colliders().empty());
    scene.Destroy(root);
    Run(0.1f);
    EXPECT_EQ(world().bodyCount(), 0u);
}

namespace {

std::vector<float> SimulatePile() {
    // Time is shared by all scenes, so without this the second run would start at another moment
    // than the first.
    Time::Reset();
    Scene scene;
    auto floor = std::make_shared<Mesh>();
    floor->vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    // Two triangles sharing a diagonal, wound so that the first one's edges give (40, 0, 40) x
    // (40, 0, 0) = (0, 1600, 0), a normal pointing up.
    floor->triangles = {0, 2, 1, 0, 3, 2};
    scene.Create("Floor").Add<MeshCollider>(floor);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject& g = scene.Create("Part");
        g.transform().SetPosition({(i % 3) * 0.3f, 1.f + i * 0.6f, (i % 2) * 0.2f});
        g.transform().SetRotation(Quat::Euler(i * 17.f, i * 31.f, 0));
        auto& rb = g.Add<Rigidbody>(1.f + i * 0.1f);
        if (i % 2) g.Add<BoxCollider>(Vec3{0.4f, 0.3f, 0.5f});
        else g.Add<CapsuleCollider>(0.15f, 0.6f, i % 3);
        rb.SetCollisionDetection(CollisionDetectionMode::Continuous);
        // Every fourth part starts a new chain, which gives 0 to 3, 4 to 7 and 8 to 11. Part 0
        // takes no joint, so bodies.back() is never asked of an empty list, and it is the part
        // before because this one is added only at the end.
        if (i % 4) {
            auto& j = g.Add<ConeTwistJoint>();
            j.SetConnectedBody(bodies.back());
            j.SetAnchor({0, -0.3f, 0});
            j.SetLimits(30, 20, 10);
        }
        rb.SetVelocity({1, -5, 0.5f});
        bodies.push_back(&rb);
    }
    // Six simulated seconds, in which a difference in the last bit has time to grow.
    for (int s = 0; s < 300; ++s) scene.Frame(0.02f);
    std::vector<float> poses;
    for (Rigidbody* rb : bodies) {
        Vec3 p = rb->transform().position();
        Quat q = rb->transform().rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

}  // namespace

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveBitIdenticalPoses) {
    std::vector<float> first = SimulatePile();
    std::vector<float> second = SimulatePile();
    // Must hold before memcmp, which reads the first run's length from both.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}
