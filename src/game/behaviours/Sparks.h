#pragma once
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class ParticleSystem;

// A blood splash: looks at its particles every half second and goes back to the spark pool once they are
// all gone. Checking only now and then keeps a splash-heavy drop cheap.
class Sparks : public Behaviour {
public:
    Weak<ParticleSystem> Particles;
    float Timer = 0.5f;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace ts
