// Rag dolls tumbling down a winding triangle-mesh tube: cost per physics step and tunnelling.
// Prints one block of figures per crowd size; a plain main, not a Google Benchmark.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

using namespace ts;
using Clock = std::chrono::steady_clock;

namespace {

// The 170 rings stand 20 units apart along the axis and make 169 bands, a tube 3,380 units long.
// The ring and segment counts also fix the buffer sizes in BuildTube.
constexpr int kRings = 170;
constexpr int kSegments = 100;
constexpr float kRingLength = 20.f;

// centres and radii hold one entry per ring, from the top down. Locate judges a body against these
// and not against the mesh.
struct Tube {
    std::shared_ptr<Mesh> mesh;
    std::vector<Vec3> centres;
    std::vector<float> radii;
};

// A winding tube descending along -y, radius shrinking from 800 to 150. Laid out like the game's
// tunnel: every band owns its own copy of its two rings (34,000 vertices) and the index buffer
// ends in a tail of zero entries, degenerate triangles the collider must skip.
Tube BuildTube() {
    Tube t;
    t.mesh = std::make_shared<Mesh>();
    Mesh& m = *t.mesh;
    Vec3 c{0, 0, 0};
    std::vector<Vec3> ring(kSegments);
    for (int k = 0; k < kRings; ++k) {
        float s = static_cast<float>(k) / (kRings - 1);
        float r = 800.f + (150.f - 800.f) * s;
        // The y part is -1 before normalising, so each ring's centre lies lower than the one
        // before, however the sines swing. It also keeps dir from being parallel to z, which would
        // make the next cross product zero.
        Vec3 dir = Vec3{0.6f * std::sin(k * 0.07f), -1.f, 0.9f * std::cos(k * 0.05f)}.Normalized();
        Vec3 side = Cross(dir, Vec3{0, 0, 1}).Normalized();
        Vec3 up = Cross(side, dir).Normalized();
        t.centres.push_back(c);
        t.radii.push_back(r);
        for (int j = 0; j < kSegments; ++j) {
            float a = 2.f * kPi * j / kSegments;
            // The wall goes up to 3% in or out. radii keeps the smooth value, and Locate's margin
            // of 33% is far wider than these bumps.
            float rough = 1.f + 0.03f * std::sin(j * 1.7f + k * 0.9f);
            ring[static_cast<size_t>(j)] = c + (side * std::cos(a) + up * std::sin(a)) * (r * rough);
        }
        m.vertices.insert(m.vertices.end(), ring.begin(), ring.end());
        // Ring 0 only opens a band and goes in once. A later ring closes one band and opens the
        // next, hence the second copy: 100 + 169 * 200 = 33,900 vertices.
        if (k >= 1) m.vertices.insert(m.vertices.end(), ring.begin(), ring.end());
        c += dir * kRingLength;
    }
    m.vertices.resize(static_cast<size_t>(2 * kRings * kSegments));
    uint32_t b = 0;
    for (int k = 0; k + 1 < kRings; ++k) {
        for (uint32_t i = 0; i < kSegments; ++i) {
            // The modulo joins the last segment to the first: i = 99 gives i1 = 0, which closes
            // the ring.
            uint32_t n = kSegments, i1 = (i + 1) % kSegments;
            m.triangles.insert(m.triangles.end(), {b + i, b + i1, b + n + i, b + n + i, b + i1, b + n + i1});
        }
        b += 2 * kSegments;  // band k + 1 starts at the second copy of ring k + 1
    }
    // 169 bands of 100 quads use 101,400 indices. The resize adds 600 zeros, which make 200
    // triangles with all three corners at vertex 0.
    m.triangles.resize(static_cast<size_t>(6 * kRings * kSegments), 0);
    m.ChooseIndexFormat();
    return t;
}

struct Part {
    const char* name;
    int parent;  // index into the doll's parts, -1 for the pelvis
    Vec3 offset; // from the pelvis
    float mass;
    int shape;   // 0 box, 1 capsule (y), 2 sphere
    Vec3 size;   // box size, or (radius, height, -)
};

// Parents stand before their children, because BuildDoll looks a parent up among the objects
// already made. Joint picks joint kinds and limits by row number, so moving or inserting a row
// means changing its numbers too. The masses add up to 70.
const Part kParts[] = {
    {"Pelvis", -1, {0, 0, 0}, 12, 0, {0.3f, 0.2f, 0.2f}},
    {"Chest", 0, {0, 0.35f, 0}, 18, 0, {0.35f, 0.35f, 0.2f}},
    {"Head", 1, {0, 0.68f, 0}, 5, 2, {0.11f, 0, 0}},
    {"UpperArmL", 1, {-0.3f, 0.35f, 0}, 2.5f, 1, {0.05f, 0.3f, 0}},
    {"LowerArmL", 3, {-0.3f, 0.05f, 0}, 2, 1, {0.04f, 0.3f, 0}},
    {"UpperArmR", 1, {0.3f, 0.35f, 0}, 2.5f, 1, {0.05f, 0.3f, 0}},
    {"LowerArmR", 5, {0.3f, 0.05f, 0}, 2, 1, {0.04f, 0.3f, 0}},
    {"UpperLegL", 0, {-0.1f, -0.33f, 0}, 8, 1, {0.07f, 0.45f, 0}},
    {"LowerLegL", 7, {-0.1f, -0.8f, 0}, 5, 1, {0.05f, 0.45f, 0}},
    {"UpperLegR", 0, {0.1f, -0.33f, 0}, 8, 1, {0.07f, 0.45f, 0}},
    {"LowerLegR", 9, {0.1f, -0.8f, 0}, 5, 1, {0.05f, 0.45f, 0}},
};

// The anchor is brought into the part's own space by subtraction alone, which holds only while the
// doll is unrotated, as it is when BuildDoll calls this. For the left knee, anchor y -0.565 minus
// part y -0.8 leaves 0.235, near the top of the lower leg.
void Joint(GameObject& g, Rigidbody& parent, int part, Vec3 anchorWorld, Vec3 pelvisPos) {
    Vec3 local = anchorWorld - (pelvisPos + kParts[part].offset);
    bool knee = part == 8 || part == 10, elbow = part == 4 || part == 6;
    if (knee || elbow) {
        auto& h = g.Add<HingeJoint>();
        h.SetConnectedBody(&parent);
        h.SetAnchor(local);
        h.SetAxis({1, 0, 0});
        // Knees and elbows share the x axis, so the opposite signs make them fold opposite ways.
        // The 0 at one end stops either from bending back past the straight pose.
        if (knee) h.SetLimits(0, 130);
        else h.SetLimits(-140, 0);
        return;
    }
    auto& j = g.Add<ConeTwistJoint>();
    j.SetConnectedBody(&parent);
    j.SetAnchor(local);
    j.SetAxis({0, 1, 0});
    j.SetSwingAxis({0, 0, 1});
    if (part == 2) j.SetLimits(40, 40, 45);        // neck
    else if (part == 1) j.SetLimits(20, 20, 15);   // spine
    else if (part == 3 || part == 5) j.SetLimits(80, 60, 40);  // shoulders
    else j.SetLimits(60, 30, 20);                  // hips
}

// The returned pointers follow the order of kParts; the objects belong to the scene.
std::vector<Rigidbody*> BuildDoll(Scene& scene, GameObject& crew, Vec3 pelvisPos, Vec3 launch, int group) {
    GameObject& doll = scene.Create("Doll", &crew);
    std::vector<GameObject*> objs;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 11; ++i) {
        const Part& p = kParts[i];
        GameObject& g = scene.Create(p.name, p.parent < 0 ? &doll : objs[static_cast<size_t>(p.parent)]);
        g.transform().SetPosition(pelvisPos + p.offset);
        auto& rb = g.Add<Rigidbody>(p.mass);
        if (p.shape == 0) g.Add<BoxCollider>(p.size);
        else if (p.shape == 1) g.Add<CapsuleCollider>(p.size.x, p.size.y, 1);
        else g.Add<SphereCollider>(p.size.x);
        rb.SetCollisionDetection(CollisionDetectionMode::Continuous);
        rb.SetAngularDrag(0.05f);
        rb.SetIgnoreGroup(group);
        // The pelvis has no parent and so no joint. For the other parts the anchor is the midpoint
        // between the two part centres, in world space.
        if (p.parent >= 0) {
            Vec3 a = pelvisPos + (p.offset + kParts[p.parent].offset) * 0.5f;
            Joint(g, *bodies[static_cast<size_t>(p.parent)], i, a, pelvisPos);
        }
        objs.push_back(&g);
        bodies.push_back(&rb);
    }
    // All parts start with the same velocity, so the launch itself puts no strain on the joints.
    for (Rigidbody* rb : bodies) rb->SetVelocity(launch);
    return bodies;
}

// Run adds this to the tunnel object, so it counts contacts that begin on the wall, not those
// between dolls.
struct Counter : Behaviour {
    long enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

enum class Where { Inside, ThroughWall, PastTheEnd };

// Distance from the local axis against 1.33 radii, like the game's own escape check; a body beyond
// the last ring fell out of the open end, which is no tunnelling.
Where Locate(const Tube& t, Vec3 p) {
    size_t best = 0;
    float bestD = 1e30f;
    for (size_t k = 0; k < t.centres.size(); ++k) {
        float d = Distance(p, t.centres[k]);
        if (d < bestD) bestD = d, best = k;
    }
    size_t last = t.centres.size() - 1;
    // The last ring has no centre after it, so its axis is borrowed from the band before.
    size_t k = best == last ? last - 1 : best;
    Vec3 axis = (t.centres[k + 1] - t.centres[k]).Normalized();
    // This has to come before the radial test: a body that left by the open end may be far from
    // the axis too and would count as tunnelling.
    if (best == last && Dot(p - t.centres[last], axis) > 0) return Where::PastTheEnd;
    Vec3 off = p - t.centres[best];
    // Taking away the part along the axis leaves the distance from it. The limit is 1,064 at ring
    // 0 and 199.5 at the last ring.
    Vec3 radial = off - axis * Dot(off, axis);
    return radial.Length() > 1.33f * t.radii[best] ? Where::ThroughWall : Where::Inside;
}

void Run(int crew, int steps) {
    Time::Reset();
    Scene scene;
    Tube tube = BuildTube();
    // The clock starts after BuildTube, so generating the mesh is left out of the BVH figure.
    auto t0 = Clock::now();
    GameObject& tunnel = scene.Create("Tunnel");
    auto& mc = tunnel.Add<MeshCollider>(tube.mesh);
    auto& counter = tunnel.Add<Counter>();
    PhysicsWorld::Of(scene).SyncTransforms();
    double bvhMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();

    GameObject& crewRoot = scene.Create("Crew");
    std::vector<Rigidbody*> bodies;
    // A grid on the tube's lower wall near the top, thrown down the tube.
    Vec3 dir0 = (tube.centres[3] - tube.centres[2]).Normalized();
    Vec3 start = tube.centres[2] + Vec3{0, -1000.f, 0};  // some 60 units above the lower wall
    auto b0 = Clock::now();
    for (int i = 0; i < crew; ++i) {
        // Ten dolls to a row, 2 units apart: doll 37 gets x 7 * 2 - 9 = 5 and z 3 * 2 - 9 = -3. i
        // / 10 has to stay an integer division.
        Vec3 at = start + Vec3{(i % 10) * 2.f - 9.f, 0, (i / 10) * 2.f - 9.f};
        // Sideways speeds run -1, 0, 1 in turn. Each doll has its own group from 1 up; with the
        // environment variable set they all share group 0.
        auto d = BuildDoll(scene, crewRoot, at, dir0 * 15.f + Vec3{(i % 3) - 1.f, 0, 0},
                           std::getenv("TS_BENCH_SELF_COLLIDE") ? 0 : i + 1);
        // Dolls stay in order with eleven bodies each, which lets the trace below name a body's
        // doll as i / 11.
        bodies.insert(bodies.end(), d.begin(), d.end());
    }
    scene.Frame(0);  // starts, first flush
    double buildMs = std::chrono::duration<double, std::milli>(Clock::now() - b0).count();

    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(steps));
    float fastest = 0;
    for (int s = 0; s < steps; ++s) {
        auto a = Clock::now();
        scene.Frame(Time::fixedDeltaTime);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
        // Read outside the timed part and on every tenth step only, so a shorter peak can be
        // missed.
        if (s % 10 == 0)
            for (Rigidbody* rb : bodies) fastest = std::max(fastest, rb->velocity().Length());
        // The speed bound is that of a free fall from y = 0 to the body's depth, plus 40: at y =
        // -1000 about 140 + 40 = 180.
        if (std::getenv("TS_BENCH_TRACE") && s % 5 == 0)
            for (size_t i = 0; i < bodies.size(); ++i)
                if (Locate(tube, bodies[i]->position()) == Where::ThroughWall ||
                    bodies[i]->velocity().Length() > std::sqrt(2 * 9.81f * std::fabs(bodies[i]->position().y)) + 40.f) {
                    Rigidbody* rb = bodies[i];
                    std::printf("step %d body %zu (%s, doll %zu) escaped: v %.1f w %.1f y %.0f\n", s, i, rb->name().c_str(),
                                i / 11, rb->velocity().Length(), rb->angularVelocity().Length(), rb->position().y);
                    // The break leaves only the loop over bodies; raising s ends the outer one. ms
                    // then holds fewer than steps entries, so the mean divides by its size.
                    s = steps;  // stop at the first
                    break;
                }
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double v : ms) mean += v;
    mean /= static_cast<double>(ms.size());
    // main keeps steps at 1 or more, so there is a sample to pick. With 1,000 samples the index is
    // 949.
    double p95 = sorted[static_cast<size_t>(0.95 * (sorted.size() - 1))];
    int escaped = 0, pastEnd = 0, asleep = 0;
    float lowest = 0;
    // Bodies are judged once, where they are after the last step.
    for (Rigidbody* rb : bodies) {
        Where w = Locate(tube, rb->position());
        escaped += w == Where::ThroughWall;
        pastEnd += w == Where::PastTheEnd;
        asleep += rb->IsSleeping();
        lowest = std::min(lowest, rb->position().y);
    }
    // On Linux ru_maxrss is in kilobytes and is the peak of the whole process, so a later crew's
    // figure includes the earlier runs.
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("crew %3d (%4zu bodies), %d steps over %.0f s of play\n", crew, bodies.size(), steps,
                steps * Time::fixedDeltaTime);
    std::printf("  tube: %zu vertices, %zu triangle slots, %zu used; BVH build %.1f ms; crew build %.1f ms\n",
                tube.mesh->vertices.size(), tube.mesh->TriangleCount(), mc.triangleCount(), bvhMs, buildMs);
    std::printf("  step: mean %.3f ms, p95 %.3f ms, max %.3f ms; real-time factor %.1f\n", mean, p95, sorted.back(),
                Time::fixedDeltaTime * 1000.0 / mean);
    std::printf("  through the wall: %d of %zu bodies; out of the open end: %d; fastest %.1f units/s; lowest y %.0f; "
                "asleep %d; tunnel contact enters %ld\n",
                escaped, bodies.size(), pastEnd, fastest, lowest, asleep, counter.enters);
    std::printf("  peak RSS so far %.1f MB\n", ru.ru_maxrss / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    // bench_physics [steps] [crew size]: one crew size alone is handy under a profiler.
    int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    // Zero, which atoi also gives for text that is not a number, or a negative value runs all
    // three sizes.
    int only = argc > 2 ? std::atoi(argv[2]) : 0;
    // Info messages would mix with the printed figures.
    spdlog::set_level(spdlog::level::warn);
    if (only > 0) Run(only, steps);
    else
        for (int crew : {10, 50, 100}) Run(crew, steps);
    return 0;
}
