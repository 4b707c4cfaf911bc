#pragma once
// A doorway: the avatar walking into it swaps the town for the building's interior, or back.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "game/core/eUpgradePlate.h"

namespace ts {

class EntranceController : public Behaviour {
public:
    eEntrance Entrance = eEntrance::Exit;
    Weak<GameObject> Arrow;
    // Carries out the walk through the door; the content points it at the game's flow.
    std::function<void(eEntrance)> GotoInterior;

    void ShowArrow(bool show);
    // Where a walker of that radius stands when it comes back out: one unit back (towards -z) from where it
    // went in, and clear of the doorway's volume, so it does not walk straight back in.
    Vec3 PlaceInFront(Vec3 wentIn, float radius) const;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ts
