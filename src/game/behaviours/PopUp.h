#pragma once
#include "engine/core/GameObject.h"

namespace ts {

// The floaters' shared motion: grow to full size in a fifth of a second, rise at `rise` units per second,
// and switch off once a second has passed.
inline void PopUp(GameObject& object, float& timer, float& scale, float dt, float rise) {
    timer += dt;
    scale += 5.f * dt;
    if (timer > 1.f) object.SetActive(false);
    if (scale > 1.f) scale = 1.f;
    object.transform().Translate({0, rise * dt, 0});
    object.transform().SetLocalScale({scale, scale, scale});
}

}  // namespace ts
