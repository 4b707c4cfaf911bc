/*
 * Changes a switch's value and keeps its graphic and group in step, with each change passing
 * through Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace ts {

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // Stored before anyone is told, so the group and listeners see the new value, and a nested
    // call with the same value stops at the check above.
    isOn_ = on;
    ShowGraphic();
    if (on)
        if (ToggleGroup* g = group_.Get()) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_.Reset(g);
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_.Reset(g);
    if (!g) return;
    g->Register(*this);
    if (isOn_) g->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick() {
    ToggleGroup* g = group_.Get();
    if (isOn_ && g && !g->allowSwitchOff()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

}  // namespace ts
