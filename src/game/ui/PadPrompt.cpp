/*
 * Compares the last input device with the way last shown, so the label or the graphics are touched
 * only on a change or after Reapply.
 */
#include "game/ui/PadPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace ts {

bool PadPrompt::PadInUse() { return Input::lastDevice() == InputDevice::Pad; }

void PadPrompt::Apply() {
    const bool pad = PadInUse();
    if (applied_ == (pad ? 1 : 0)) return;
    applied_ = pad ? 1 : 0;
    const bool words = !PointerText.empty() && !PadText.empty();
    if (words) {
        if (Label* label = gameObject().Get<Label>()) {
            label->SetText(pad ? PadText : PointerText);
            label->SetEnabled(true);
        }
        return;
    }
    // With a pad in use, graphics with ForPad true show and those with it false hide; otherwise
    // the reverse.
    for (Graphic* g : gameObject().GetAll<Graphic>()) g->SetEnabled(pad == ForPad);
}

}  // namespace ts
