/*
 * Builds navigation meshes from box colliders in a small scene and checks path finding, point
 * sampling and an agent's steering on them. The fixture only lays out the colliders and the
 * surface; a test has to call BuildNavMesh before it queries navMesh() or gives an agent a
 * destination. The last test needs no scene and hands raw geometry straight to a NavMesh.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

using namespace ts;

namespace {

// A 30 x 30 yard with a 6 x 6 building in the middle.
class NavMeshTest : public ::testing::Test {
protected:
    // The ground box is 1 high and centred at y = -0.5, so its top is at y = 0, the height the
    // tests walk on. The house is 4 high and centred at y = 2, so it stands on that top. Both are
    // children of the yard, which carries the surface.
    void SetUp() override {
        yard = &scene.Create("Yard");
        GameObject& ground = scene.Create("Ground", yard);
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.Add<BoxCollider>(Vec3{30, 1, 30});
        GameObject& house = scene.Create("House", yard);
        house.transform().SetPosition({0, 2, 0});
        house.Add<BoxCollider>(Vec3{6, 4, 6});
        surface = &yard->Add<NavMeshSurface>();
    }
    // Height is ignored, so a point above the roof counts as inside too. A margin of 0.3 widens
    // the half-width from 3 to 3.3.
    static bool InsideHouse(Vec3 p, float margin) { return std::fabs(p.x) < 3 + margin && std::fabs(p.z) < 3 + margin; }

    Scene scene;
    GameObject* yard = nullptr;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshTest, PathGoesRoundTheBuilding) {
    ASSERT_TRUE(surface->BuildNavMesh());
    std::vector<Vec3> corners;
    ASSERT_TRUE(surface->navMesh().CalculatePath({0, 0, -10}, {0, 0, 10}, corners));
    // A straight line would have just its two ends, so a third corner proves a bend.
    ASSERT_GE(corners.size(), 3u);  // not straight through
    EXPECT_NEAR(corners.front().z, -10.f, 0.2f);
    EXPECT_NEAR(corners.back().z, 10.f, 0.2f);
    // Every point along the way keeps the walker's radius clear of the walls.
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        for (float t = 0; t <= 1.f; t += 0.05f) {
            Vec3 p = Lerp(corners[i], corners[i + 1], t);
            EXPECT_FALSE(InsideHouse(p, 0.3f)) << p.x << ", " << p.z;
            EXPECT_NEAR(p.y, 0.f, 0.2f);
        }
}

TEST_F(NavMeshTest, SamplePositionFindsOnlyNearbyWalkableGround) {
    ASSERT_TRUE(surface->BuildNavMesh());
    struct Case {
        Vec3 p;
        float radius;
        bool found;
    };
    // The yard ends at 15 on each axis, so x = 20 is 5 past it, far more than the 0.25 radius.
    const Case cases[] = {
        {{5, 0, 5}, 0.25f, true},     // open ground
        {{5, 0.2f, 5}, 0.25f, true},  // a little above it
        {{5, 1, 5}, 0.25f, false},    // too high above
        {{0, 0, 0}, 0.25f, false},    // inside the building's footprint
        {{20, 0, 0}, 0.25f, false},   // beyond the yard
        {{5, 0, 5}, 0.f, false},      // no radius
    };
    for (const Case& c : cases) {
        Vec3 hit;
        EXPECT_EQ(surface->navMesh().SamplePosition(c.p, c.radius, hit), c.found)
            << c.p.x << ", " << c.p.y << ", " << c.p.z << " found " << hit.x << ", " << hit.y << ", " << hit.z;
    }
}

TEST_F(NavMeshTest, AgentSteersAlongTheCornersToTheGoal) {
    ASSERT_TRUE(surface->BuildNavMesh());
    GameObject& walker = scene.Create("Walker");
    walker.transform().SetPosition({0, 0, -10});
    auto& agent = walker.Add<NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination({0, 0, 10}));
    // The test moves the walker itself by the velocity it reads, then runs a frame so the agent
    // sees the new position. The cap of 500 steps of 0.02 s, 10 s in all, ends the loop if the
    // goal is never reached.
    for (int i = 0; i < 500 && agent.hasPath(); ++i) {
        Vec3 v = agent.desiredVelocity();
        EXPECT_LE(v.Length(), agent.speed + 1e-3f);
        walker.transform().Translate(v * 0.02f);
        EXPECT_FALSE(InsideHouse(walker.transform().position(), 0.f));
        scene.Frame(0.02f);
    }
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(Distance(walker.transform().position(), {0, 0, 10}), 0.3f);
    // No way onto the roof: the agent keeps no path.
    EXPECT_FALSE(agent.SetDestination({40, 0, 40}));
    // The refused goal is far outside the yard, which ends at 15 on both axes.
    EXPECT_FALSE(agent.hasPath());
}

TEST(NavMesh, RefusesEmptyOrBrokenGeometry) {
    NavMesh mesh;
    EXPECT_FALSE(mesh.Build({}));
    NavGeometry broken;
    broken.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Index 7 points past the three vertices, whose last index is 2.
    broken.triangles = {0, 1, 7};
    EXPECT_FALSE(mesh.Build(broken));
    NavGeometry wild;
    // Comparisons with NAN are false, so a plain size check such as "less than zero" would not
    // catch this box.
    wild.boxes.push_back({{0, 0, 0}, {NAN, 1, 1}, {}});
    EXPECT_FALSE(mesh.Build(wild));
    EXPECT_FALSE(mesh.built());
    // After three refused builds the same mesh must still answer queries with false.
    Vec3 hit;
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 1.f, hit));
    std::vector<Vec3> corners;
    EXPECT_FALSE(mesh.CalculatePath({0, 0, 0}, {1, 0, 0}, corners));
}

}  // namespace
