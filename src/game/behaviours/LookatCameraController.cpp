#include "game/behaviours/LookatCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace ts {

void LookatCameraController::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 toCamera = cam->transform().position() - transform().position();
    // On the camera itself there is no direction to face.
    if (Dot(toCamera, toCamera) < 1e-12f) return;
    transform().SetRotation(Quat::LookRotation(toCamera, Vec3::Up()));
}

}  // namespace ts
