/*
 * Copies the chosen coordinates of another object's position onto its own object at each Update,
 * until a countdown that also runs without a source ends.
 */
#include "game/behaviours/AttachToController.h"

#include "engine/core/GameObject.h"

namespace ts {

void AttachToController::Update() {
    Count -= 1;
    GameObject* source = Source.Get();
    if (Count < 1 || !source) return;
    Vec3 from = source->transform().position();
    Vec3 p = transform().position();
    if (Xaxis) p.x = from.x;
    if (Yaxis) p.y = from.y;
    if (Zaxis) p.z = from.z;
    transform().SetPosition(p);
}

}  // namespace ts
