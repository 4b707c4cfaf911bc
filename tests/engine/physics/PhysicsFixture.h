#pragma once
// Small scenes for the physics tests: ground, boxes, spheres and a behaviour that records events.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace ts::test {

struct EventLog : Behaviour {
    std::vector<Collision> enters;
    std::vector<std::string> triggerEnters, triggerExits;
    void OnCollisionEnter(const Collision& c) override { enters.push_back(c); }
    void OnTriggerEnter(Collider& other) override { triggerEnters.push_back(other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { triggerExits.push_back(other.gameObject().name()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }

    PhysicsWorld& world() { return PhysicsWorld::Of(scene); }
    void Run(float seconds) {
        int steps = static_cast<int>(seconds / Time::fixedDeltaTime + 0.5f);
        for (int i = 0; i < steps; ++i) scene.Frame(Time::fixedDeltaTime);
    }
    // Lets the bodies settle for half a second, then checks that they stay put and still for 1.5 s more.
    void ExpectSettlesAndStays(const std::vector<Rigidbody*>& bodies) {
        Run(0.5f);
        std::vector<Vec3> settled;
        for (Rigidbody* rb : bodies) settled.push_back(rb->position());
        Run(1.5f);
        for (size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_LT((bodies[i]->position() - settled[i]).Length(), 0.005f) << i;
            EXPECT_LT(bodies[i]->velocity().Length(), 0.02f) << i;
        }
    }
    // A static box whose top face is at y = top.
    GameObject& Ground(float top = 0, Vec3 size = {20, 1, 20}, const char* name = "Ground") {
        GameObject& g = scene.Create(name);
        g.transform().SetPosition({0, top - size.y * 0.5f, 0});
        g.Add<BoxCollider>(size);
        return g;
    }
    GameObject& Box(Vec3 at, Vec3 size = Vec3::One(), float mass = 1.f, const char* name = "Box") {
        GameObject& g = scene.Create(name);
        g.transform().SetPosition(at);
        g.Add<Rigidbody>(mass);
        g.Add<BoxCollider>(size);
        return g;
    }
    GameObject& Ball(Vec3 at, float radius = 0.5f, const char* name = "Ball") {
        GameObject& g = scene.Create(name);
        g.transform().SetPosition(at);
        g.Add<Rigidbody>(1.f);
        g.Add<SphereCollider>(radius);
        return g;
    }
    // Two triangles spanning the plane x = 0, from -size to size in y and z: no thickness at all.
    static std::shared_ptr<Mesh> Wall(float size) {
        auto m = std::make_shared<Mesh>();
        m->vertices = {{0, -size, -size}, {0, size, -size}, {0, size, size}, {0, -size, size}};
        m->triangles = {0, 1, 2, 0, 2, 3};
        return m;
    }
    // A closed tube of rings along z, its triangles facing in, as a tunnel is seen.
    static std::shared_ptr<Mesh> Tube(float radius, float length, int sides) {
        auto m = std::make_shared<Mesh>();
        const int rings = static_cast<int>(length / 0.5f) + 1;
        for (int k = 0; k < rings; ++k)
            for (int j = 0; j < sides; ++j) {
                float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
                // A little roughness, as a tunnel's wall has.
                float r = radius + 0.15f * std::sin(3.f * static_cast<float>(j) + 1.7f * static_cast<float>(k));
                m->vertices.push_back({std::sin(a) * r, std::cos(a) * r, -length / 2 + 0.5f * static_cast<float>(k)});
            }
        for (int k = 0; k + 1 < rings; ++k)
            for (int j = 0; j < sides; ++j) {
                uint32_t i0 = k * sides + j, i1 = k * sides + (j + 1) % sides;
                uint32_t n0 = i0 + sides, n1 = i1 + sides;
                m->triangles.insert(m->triangles.end(), {i0, i1, n0, n0, i1, n1});
            }
        return m;
    }

    Scene scene;
};

}  // namespace ts::test
