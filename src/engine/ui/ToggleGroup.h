#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class Toggle;

// Keeps at most one of its toggles on, like tabs or radio buttons.
class ToggleGroup : public Component {
public:
    // With switch-off allowed, clicking the toggle that is on turns it off; otherwise it stays on.
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // Turns every other member off, telling their listeners.
    void NotifyToggleOn(Toggle& on);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;

private:
    std::vector<Weak<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace ts
