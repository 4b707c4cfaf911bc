#include "game/ui/DialogController.h"

#include <algorithm>

namespace ts {

void DialogController::Awake() { _Open.emplace_back(this); }

void DialogController::OnDestroy() {
    std::erase_if(_Open, [this](const Weak<DialogController>& w) { return !w || w.Get() == this; });
}

void DialogController::RefreshAll() {
    std::erase_if(_Open, [](const Weak<DialogController>& w) { return !w; });
    std::vector<Weak<DialogController>> all = _Open;
    for (const Weak<DialogController>& w : all)
        if (DialogController* d = w.Get()) d->UpdateUI();
}

}  // namespace ts
