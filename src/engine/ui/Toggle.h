#pragma once
#include "engine/core/Weak.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace ts {

class ToggleGroup;

// An on/off switch: a click flips it. Its check-mark graphic, if any, is enabled only while it is on.
class Toggle : public Selectable {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return group_.Get(); }
    // Joining a group while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* g);

protected:
    void OnPointerClick() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Weak<Graphic> graphic_;
    Weak<ToggleGroup> group_;
};

}  // namespace ts
