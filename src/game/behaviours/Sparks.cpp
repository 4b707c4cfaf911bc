/*
 * Polls the particles on a half-second countdown and hands the object to the game manager once
 * none are alive.
 */
#include "game/core/CurrentGame.h"
#include "game/behaviours/Sparks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"

namespace ts {

void Sparks::Start() {
    if (!Particles) Particles.Reset(gameObject().GetInChildren<ParticleSystem>(true));
}

void Sparks::Update() {
    Timer -= Time::deltaTime;
    if (Timer > 0) return;
    Timer = 0.5f;
    ParticleSystem* particles = Particles.Get();
    // A missing particle system counts as finished, so such a splash is given back too.
    if (particles && particles->IsAlive(true)) return;
    if (GameManager* gm = CurrentGame())
        gm->FreeSpark(gameObject());
    else
        gameObject().SetActive(false);  // no pool to go back to: at least stop showing
}

}  // namespace ts
