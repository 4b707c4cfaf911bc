/*
 * Switches a group's other toggles off when one goes on; those calls come back through Toggle::Set
 * with false, which does not notify the group again.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace ts {

void ToggleGroup::Register(Toggle& t) {
    // Sweeps out dead references first; the check below then keeps a toggle that registers twice
    // from being listed twice.
    std::erase_if(toggles_, [](const Weak<Toggle>& w) { return !w; });
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Weak<Toggle>& w) { return w == &t; }))
        toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(toggles_, [&](const Weak<Toggle>& w) { return !w || w == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    // A listener may change the group, so walk a copy.
    std::vector<Weak<Toggle>> members = toggles_;
    for (const Weak<Toggle>& w : members)
        if (Toggle* t = w.Get(); t && t != &on) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// Built anew on each call, in the order the toggles joined.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Weak<Toggle>& w : toggles_)
        if (Toggle* t = w.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

}  // namespace ts
