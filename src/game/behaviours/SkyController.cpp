/*
 * Copies the main camera's position in LateUpdate; without a camera the object stays put.
 */
#include "game/behaviours/SkyController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace ts {

void SkyController::LateUpdate() {
    if (Camera* cam = Camera::main()) transform().SetPosition(cam->transform().position());
}

}  // namespace ts
