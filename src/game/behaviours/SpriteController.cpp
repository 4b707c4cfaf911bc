/*
 * Shows an icon by swapping the material on a child mesh and restarting the pop-up from zero size.
 * PopUp then scales and lifts the whole object, while the spin is applied to the child alone.
 */
#include "game/behaviours/SpriteController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/PopUp.h"

namespace ts {

void SpriteController::Show(int which) {
    Timer = 0;
    Scale = 0;
    gameObject().SetActive(true);
    transform().SetLocalScale({0, 0, 0});
    MeshRenderer* renderer = SpriteMesh ? SpriteMesh->Get<MeshRenderer>() : nullptr;
    // The pop-up is already running here, so it plays even when no icon can be set.
    if (!renderer) return;
    if (which < 0 || which >= static_cast<int>(Sprites.size())) {
        Log::Warn("SpriteController: no icon {} (has {}), icon left as it was", which, Sprites.size());
        return;
    }
    renderer->material = Sprites[static_cast<size_t>(which)];
}

void SpriteController::Update() {
    const float dt = Time::deltaTime;
    // Show does not reset Angle, so the spin resumes where the last showing left it.
    Angle += 100.f * dt;
    PopUp(gameObject(), Timer, Scale, dt, 2.5f);
    if (GameObject* mesh = SpriteMesh.Get()) mesh->transform().SetLocalEulerAngles({40.f, 0.f, Angle});
}

}  // namespace ts
