#pragma once
// A floor plate of the town: stepping on opens its screen (or starts a game), stepping off closes it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "game/core/eUpgradePlate.h"

namespace ts {

class UpgradePlateController : public Behaviour {
public:
    eUpgradePlate UpgradeType = eUpgradePlate::StartGame;
    Weak<GameObject> Arrow;
    // What the plate opens (true) and closes (false); the content sets it from the table of town places.
    std::function<void(bool)> Open;
    // Whether stepping off closes it again (not the start plate, not the skins menu).
    bool CloseOnLeave = true;
    // The click every plate makes when stepped on; unset in a scene without sound.
    static inline std::function<void()> Click;

    void Activate();
    void Deactivate();
    void ShowArrow(bool show);
};

}  // namespace ts
