// Per-step cost of the crowd's own work for 100 rag dolls on the largest mountain: the escape check of every
// member, the rest check, the fastest-member search and the nudge read (the physics step is measured by
// bench_physics). Prints mean and p95 microseconds per step.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "content/CrewMemberTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/PlayerCrowdMemberController.h"
#include "game/mountain/MountainGenerator.h"

using namespace ts;

int main() {
    Scene scene;
    auto& mountain = scene.Create("Mountain").Add<MountainGenerator>();
    mountain.Generate(15);
    GameObject& crowdParent = scene.Create("CrowdParent");
    auto& crowd = scene.Create("Crowd").Add<PlayerController>();
    crowd.CrowdParent.Reset(&crowdParent);
    crowd.CharacterTemplates.push_back(
        [](Scene& s, GameObject& parent) -> GameObject& { return CreateCrewMember(s, parent, 0); });
    std::vector<PlayerCrowdMemberController*> members;
    const Track& track = mountain.track();
    for (int i = 0; i < PlayerController::MAX_BODS; ++i) {
        PlayerCrowdMemberController* m = crowd.Alloc();
        // Spread down the track, as during a drop.
        const TrackSegment& seg = track.GetTrackSegment(i * (track.Count() - 1) / PlayerController::MAX_BODS);
        m->transform().SetPosition(seg.WorldPosition() + Vec3{Random::Range(-50.f, 50.f), 0, 0});
        members.push_back(m);
    }
    const int steps = 2000;
    std::vector<double> us;
    us.reserve(steps);
    int escapes = 0;
    for (int s = 0; s < steps; ++s) {
        auto t0 = std::chrono::steady_clock::now();
        for (PlayerCrowdMemberController* m : members) escapes += m->EscapeCheck(track);
        volatile bool rest = crowd.CrowdAtRest();
        volatile GameObject* fastest = crowd.GetFastestMovingPerson();
        Vec2 nudge = crowd.ReadNudge();
        (void)rest;
        (void)fastest;
        (void)nudge;
        auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    double mean = 0;
    for (double u : us) mean += u;
    mean /= static_cast<double>(us.size());
    std::printf("crowd work per step, %d members, %d segments: mean %.1f us, p95 %.1f us (escapes %d)\n",
                PlayerController::MAX_BODS, track.Count(), mean, us[us.size() * 95 / 100], escapes);
    return 0;
}
