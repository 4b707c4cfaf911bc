#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts {

// A burst of particles started each time its object is switched on: how many, how long they fly, their
// colour and size. The renderer draws the burst; the game only needs to know when it is over.
class EffectParticles : public Behaviour {
public:
    int burstCount = 20;
    float lifetime = 0.5f;  // seconds from switching on until the last particle is gone
    float speed = 3.f;      // units per second the particles leave the centre with
    float size = 0.2f;
    Color color{1, 1, 1, 1};

    float age() const { return _Age; }
    // Still flying; with children, bursts on objects below this one count too.
    bool IsAlive(bool withChildren = true) const;

protected:
    void OnEnable() override { _Age = 0; }
    void Update() override;

private:
    float _Age = 0;
};

}  // namespace ts
