#pragma once
// CPU particles: emitted from the object's position into a cone around its forward axis, moved each
// frame, drawn by the renderer as camera-facing billboards in one batch.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts {

struct FloatRange {
    float min = 0, max = 0;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
};

class ParticleSystem : public Behaviour {
public:
    FloatRange startLifetime{0.5f, 1.f};
    FloatRange startSpeed{2.f, 5.f};
    FloatRange startSize{0.1f, 0.2f};
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};      // colour at the end of a particle's life
    float endSizeFactor = 1.f;       // size at the end of life relative to the start
    float gravityModifier = 0.f;     // times 9.81 downwards
    float coneAngle = 180.f;         // half angle around forward; 180 throws in every direction
    int maxParticles = 1000;
    int burstOnEnable = 0;           // emitted every time the object is switched on
    float emissionRate = 0.f;        // per second, while playing
    bool playing = true;
    // Emissions are scaled by the quality level's particle fraction; off for effects that must be exact.
    bool scaleWithQuality = true;

    // Emits n particles (scaled by quality, at least one when n > 0); returns how many were made.
    int Emit(int n);
    void Play() { playing = true; }
    void Stop() { playing = false; }
    void Clear() { particles_.clear(); }
    // Particles still flying or more to come; withChildren looks at systems below this object too.
    bool IsAlive(bool withChildren = true) const;
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;
    // Advances every particle by dt seconds (Update does this with the frame's delta time).
    void Simulate(float dt);

protected:
    void OnEnable() override;
    void Update() override;

private:
    int Spawn(int count);
    float Draw(FloatRange r);
    Vec3 RandomDirection();

    std::vector<Particle> particles_;
    float emitDebt_ = 0;
    // Effects have their own generator so that how many sparks fly never changes the game's own draws.
    std::minstd_rand rng_{NextSeed()};
    static uint32_t NextSeed();
};

}  // namespace ts
