#pragma once
// A piece of a prompt that belongs to one way of playing: a pad's button glyph shows while the player's last
// input came from a pad, a tapping hand while it came from the mouse or a finger. On a label it can instead swap
// the words. Only the object's graphics come and go; the object itself stays active, so it keeps watching.
#include <string>

#include "engine/core/Component.h"

namespace ts {

class PadPrompt : public Behaviour {
public:
    bool ForPad = true;  // shown for the pad; false: for mouse and touch
    // When both are set, the object's label says one or the other and is always shown.
    std::string PointerText, PadText;

    // Whether the prompts show the pad's buttons now.
    static bool PadInUse();

protected:
    // Again in full on every showing: the settings above may have changed since the last one.
    void OnEnable() override { Reapply(); }
    void Start() override { Reapply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
    void Reapply() {
        applied_ = -1;
        Apply();
    }
    int applied_ = -1;  // the last way shown, -1 for none yet
};

}  // namespace ts
