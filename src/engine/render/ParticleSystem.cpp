/*
 * Creates, moves and retires particles on the CPU. Bursts go through Emit, which scales the count
 * by quality, while continuous emission scales its rate in Simulate; both end in Spawn, which
 * enforces maxParticles. Each frame Update runs Simulate, which ages and removes old particles
 * before adding new ones, so fresh particles start at the origin with age zero.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"

namespace ts {

uint32_t ParticleSystem::NextSeed() {
    static uint32_t counter = 0x2545F491u;
    // Unsigned arithmetic wraps, which is well defined. The counter starts from a constant, so
    // systems created in the same order get the same seeds on every run.
    counter = counter * 1664525u + 1013904223u;
    return counter | 1u;
}

float ParticleSystem::Draw(FloatRange r) {
    float lo = std::min(r.min, r.max), hi = std::max(r.min, r.max);
    // The distribution excludes its upper bound, so the bound is nudged one float up to let hi
    // itself be drawn. Equal ends thus still form a valid range, and swapped ends were sorted
    // above.
    return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.f))(rng_);
}

Vec3 ParticleSystem::RandomDirection() {
    // Uniform over the spherical cap of the cone's half angle around +z, then into world space.
    float half = Clamp(coneAngle, 0.f, 180.f) * kDeg2Rad;
    float cosMin = std::cos(half);
    // Area on a sphere grows evenly with height, so an even z gives an even spread: 180 degrees
    // draws z from -1 to 1, 90 degrees from 0 to 1.
    float z = Lerp(cosMin, 1.f, std::uniform_real_distribution<float>(0.f, 1.f)(rng_));
    float phi = std::uniform_real_distribution<float>(0.f, 2.f * kPi)(rng_);
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return transform().rotation() * Vec3{r * std::cos(phi), r * std::sin(phi), z};
}

int ParticleSystem::Emit(int n) {
    if (n <= 0) return 0;
    int count = n;
    if (scaleWithQuality)
        count = std::max(1, static_cast<int>(std::lround(n * QualitySettings::Current().particleFraction)));
    return Spawn(count);
}

int ParticleSystem::Spawn(int count) {
    // Particles over the limit are dropped, not queued: with 990 of 1000 alive, a request for 50
    // makes 10.
    int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    Vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = RandomDirection() * Draw(startSpeed);
        // The floor keeps the divisions by lifetime in ColorAt and SizeAt away from zero.
        p.lifetime = std::max(1e-3f, Draw(startLifetime));
        p.size = std::max(0.f, Draw(startSize));
        particles_.push_back(p);
    }
    return count;
}

void ParticleSystem::OnEnable() {
    emitDebt_ = 0;
    if (burstOnEnable > 0) Emit(burstOnEnable);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    Vec3 g{0, -9.81f * gravityModifier, 0};
    for (Particle& p : particles_) {
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (playing && emissionRate > 0) {
        // Continuous emission is thinned through its rate, so a slow stream at low quality still flows.
        float rate = emissionRate * (scaleWithQuality ? QualitySettings::Current().particleFraction : 1.f);
        // Carries the fraction between steps: 10 per second at 0.025 s adds 0.25, so one particle
        // appears every fourth step.
        emitDebt_ += rate * dt;
        int whole = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(whole);
        // Calls Spawn, not Emit, which would apply the quality fraction a second time and raise a
        // count that rounds to zero up to one.
        Spawn(whole);
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!particles_.empty() || (playing && emissionRate > 0 && isActiveAndEnabled())) return true;
    if (!withChildren) return false;
    std::vector<ParticleSystem*> below;
    gameObject().GetAllInChildren(below, true);
    // Each system found is asked only about itself, so the search below is not repeated for every
    // child.
    for (ParticleSystem* s : below)
        if (s != this && s->IsAlive(false)) return true;
    return false;
}

Color ParticleSystem::ColorAt(const Particle& p) const { return Lerp(startColor, endColor, Clamp01(p.age / p.lifetime)); }

float ParticleSystem::SizeAt(const Particle& p) const {
    return p.size * Lerp(1.f, endSizeFactor, Clamp01(p.age / p.lifetime));
}

}  // namespace ts
