#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/MeshWalkCache.h"

using namespace ts;

namespace {

// What a walk hands its callback, kept to the bit.
struct Seen {
    int part, index;
    float vertices[9];
    bool operator==(const Seen& o) const {
        return part == o.part && index == o.index && std::memcmp(vertices, o.vertices, sizeof vertices) == 0;
    }
};

struct Recorder : btTriangleCallback {
    std::vector<Seen> seen;
    void processTriangle(btVector3* triangle, int part, int index) override {
        Seen s{part, index, {}};
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) s.vertices[3 * j + k] = triangle[j][k];
        seen.push_back(s);
    }
};

// A bumpy half pipe like a stretch of the tunnel, 40 x 24 cells, with its walls turned up.
std::unique_ptr<btTriangleMesh> HalfPipe(bool wideIndices) {
    auto mesh = std::make_unique<btTriangleMesh>(wideIndices);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> bump(-0.15f, 0.15f);
    constexpr int kLong = 40, kAround = 24;
    auto at = [&](int i, int k) {
        float angle = 3.14159f * k / kAround;
        return btVector3(0.5f * i, -3 * std::sin(angle) + bump(rng), -3 * std::cos(angle));
    };
    for (int i = 0; i < kLong; ++i)
        for (int k = 0; k < kAround; ++k) {
            btVector3 a = at(i, k), b = at(i + 1, k), c = at(i + 1, k + 1), d = at(i, k + 1);
            mesh->addTriangle(a, b, c);
            mesh->addTriangle(a, c, d);
        }
    return mesh;
}

struct Motion {
    const char* name;
    bool wideIndices;
    float scale;      // of the mesh shape
    float speed;      // metres per step, at most
    float jumpEvery;  // steps between jumps anywhere (0: none)
};

}  // namespace

// A body's kept triangles must be exactly what the mesh's own walk gives for its box, in the same order,
// step after step, whether the box stays inside what was kept, leaves it slowly or jumps away; else the
// contacts of a drop would change.
TEST(MeshWalkCacheTest, GivesWhatTheTreesWalkGivesForEveryMovingBox) {
    const Motion motions[] = {
        {"resting, jittering", true, 1, 0.002f, 0},
        {"sliding", true, 1, 0.15f, 0},
        {"falling fast", true, 1, 0.7f, 0},
        {"jumping about", true, 1, 0.3f, 7},
        {"short indices, scaled mesh", false, 1.7f, 0.3f, 23},
    };
    for (const Motion& m : motions) {
        SCOPED_TRACE(m.name);
        auto data = HalfPipe(m.wideIndices);
        btBvhTriangleMeshShape mesh(data.get(), true);
        mesh.setLocalScaling(btVector3(m.scale, m.scale, m.scale));
        std::mt19937 rng(17);
        std::uniform_real_distribution<float> u(0, 1);
        auto anywhere = [&] {
            // Near the pipe's skin, inside or out, a little past its ends too (the walk clamps there).
            float angle = 3.14159f * u(rng), radius = 3 * (0.8f + 0.5f * u(rng));
            return btVector3(24 * u(rng) - 2, -radius * std::sin(angle), -radius * std::cos(angle)) * m.scale;
        };
        MeshWalkCache cache;
        btVector3 at = anywhere(), velocity(0, 0, 0);
        int reported = 0, steps = 600;
        for (int step = 0; step < steps; ++step) {
            if (m.jumpEvery > 0 && step % static_cast<int>(m.jumpEvery) == 0) at = anywhere();
            btVector3 turn(u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f);
            velocity = velocity * 0.8f + turn * m.speed;
            if (velocity.length() > m.speed) velocity *= m.speed / velocity.length();
            at += velocity;
            btVector3 local = at / m.scale;
            bool off = local.x() < -3 || local.x() > 23 || btVector3(0, local.y(), local.z()).length() > 5;
            if (off) at = anywhere();  // wandered off: back to the pipe
            btVector3 half = btVector3(0.05f + 0.4f * u(rng), 0.05f + 0.4f * u(rng), 0.05f + 0.4f * u(rng)) * m.scale;
            Recorder tree, kept;
            mesh.processAllTriangles(&tree, at - half, at + half);
            cache.ProcessAllTriangles(mesh, kept, at - half, at + half, velocity * 4, 0.1f);
            ASSERT_EQ(tree.seen.size(), kept.seen.size()) << "step " << step;
            for (size_t i = 0; i < tree.seen.size(); ++i) ASSERT_TRUE(tree.seen[i] == kept.seen[i]) << step << "/" << i;
            reported += static_cast<int>(tree.seen.size());
        }
        // The boxes met the mesh, and the cache was both reused and refilled.
        EXPECT_GT(reported, steps);
        EXPECT_GT(cache.walks(), 1);
        EXPECT_LT(cache.walks(), steps);
    }
}
