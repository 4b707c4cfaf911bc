// What the closed-form contacts against a mesh must keep in the game's own world, for each part's
// shape: a part at rest on a slope stays at rest, one thrown at a wall at launch speed stays inside.
#include <cmath>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsFixture.h"

using namespace ts;
using namespace ts::test;

namespace {

enum class Part { kLimb, kTrunk };

struct SlopeCase {
    Part part;
    float friction;
    float slide;  // expected acceleration down the slope, m/s^2
};

class PartOnASlope : public PhysicsTest, public ::testing::WithParamInterface<SlopeCase> {};

constexpr float kSlide = 9.81f * (0.34202f - 0.1f * 0.93969f);  // sin 20° - 0.1 cos 20°

}  // namespace

TEST_P(PartOnASlope, RestsOrSlidesAsFrictionSays) {
    const SlopeCase c = GetParam();
    constexpr float kSlope = 20.f;
    auto floor = std::make_shared<Mesh>();
    floor->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    floor->triangles = {0, 1, 2, 0, 2, 3};
    GameObject& ground = scene.Create("Slope");
    ground.transform().SetRotation(Quat::Euler(kSlope, 0, 0));
    ground.Add<MeshCollider>(floor).SetMaterial({c.friction, 0});

    // A limb (a capsule) or a chest (a box, on its back) along the fall line, so that it can slide but
    // not roll; the chest across the diagonal of the floor's two triangles.
    const bool limb = c.part == Part::kLimb;
    const float height = limb ? 0.06f : 0.11f;  // its centre over the slope
    GameObject& body = scene.Create("Part");
    Quat tilt = Quat::Euler(kSlope, 0, 0);
    body.transform().SetPosition(tilt * Vec3{limb ? 0.f : 0.1f, height + 0.0001f, 1.f});
    body.transform().SetRotation(limb ? tilt : tilt * Quat::Euler(90.f, 0, 0));
    auto& rb = body.Add<Rigidbody>(limb ? 3.f : 12.f);
    if (limb) body.Add<CapsuleCollider>(0.06f, 0.5f, 2).SetMaterial({c.friction, 0});
    else body.Add<BoxCollider>(Vec3{0.36f, 0.45f, 0.22f}).SetMaterial({c.friction, 0});

    Run(0.3f);
    Vec3 start = rb.position();
    float startSpeed = rb.velocity().Length();
    Run(1.f);
    Vec3 moved = rb.position() - start;
    Vec3 down = tilt * Vec3{0, 0, 1};
    if (down.y > 0) down = down * -1.f;
    if (c.slide == 0) {
        EXPECT_LT(moved.Length(), 0.005f);
        EXPECT_LT(rb.velocity().Length(), 0.02f);
        EXPECT_LT(rb.angularVelocity().Length(), 0.05f);
    } else {
        float expected = startSpeed + c.slide * 0.5f;  // mean speed over the second
        EXPECT_NEAR(Dot(moved, down), expected, 0.15f * expected);
    }
    // Either way it stays on the slope, not in it nor bouncing off it.
    Vec3 local = tilt.Inverse() * rb.position();
    EXPECT_NEAR(local.y, height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Frictions, PartOnASlope,
                         ::testing::Values(SlopeCase{Part::kLimb, 0.6f, 0}, SlopeCase{Part::kLimb, 0.1f, kSlide},
                                           SlopeCase{Part::kTrunk, 0.6f, 0}, SlopeCase{Part::kTrunk, 0.1f, kSlide}));

namespace {

class PartsAtLaunchSpeed : public PhysicsTest, public ::testing::WithParamInterface<Part> {};

}  // namespace

TEST_P(PartsAtLaunchSpeed, StayInsideATube) {
    constexpr float kTubeRadius = 2.f;
    auto tube = Tube(kTubeRadius, 30, 24);
    Vec3 a = tube->vertices[tube->triangles[0]], b = tube->vertices[tube->triangles[1]],
         c = tube->vertices[tube->triangles[2]];
    ASSERT_LT(Dot(Cross(b - a, c - a), a), 0) << "the tube's triangles must face its axis";
    scene.Create("Tube").Add<MeshCollider>(tube).SetSolidBehind(true);

    const bool limbs = GetParam() == Part::kLimb;
    std::vector<Rigidbody*> parts;
    for (int i = 0; i < 16; ++i) {
        float heading = 2 * kPi * static_cast<float>(i) / 16.f;
        GameObject& g = scene.Create("Part");
        g.transform().SetPosition({0.2f * std::sin(heading), 0.2f * std::cos(heading), -10.f + 1.2f * i});
        g.transform().SetRotation(Quat::Euler(30.f * i, 50.f * i, 0));
        auto& rb = g.Add<Rigidbody>(limbs ? 2.5f : 12.f);
        if (limbs) g.Add<CapsuleCollider>(0.05f + 0.002f * i, 0.42f, 1);
        else g.Add<BoxCollider>(Vec3{0.36f, 0.3f + 0.01f * i, 0.22f});
        rb.SetCollisionDetection(CollisionDetectionMode::Continuous);
        // Straight at the wall, glancing along it, or down the tube: up to 45 m/s.
        float along = (i % 3) * 12.f;
        rb.SetVelocity({35.f * std::sin(heading), 35.f * std::cos(heading), along});
        rb.SetAngularVelocity({(i % 5) * 4.f, 10.f, 0});
        parts.push_back(&rb);
    }
    float farthest = 0;
    for (int step = 0; step < 100; ++step) {
        scene.Frame(Time::fixedDeltaTime);
        for (Rigidbody* rb : parts) {
            Vec3 p = rb->position();
            farthest = std::max(farthest, std::sqrt(p.x * p.x + p.y * p.y));
        }
    }
    // The wall is rough by 0.15 m and a part's centre stays its thinnest half inside it.
    EXPECT_LT(farthest, kTubeRadius + 0.15f - (limbs ? 0.04f : 0.1f));
}

INSTANTIATE_TEST_SUITE_P(Shapes, PartsAtLaunchSpeed, ::testing::Values(Part::kLimb, Part::kTrunk));
