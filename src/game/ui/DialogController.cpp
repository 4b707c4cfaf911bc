/*
 * Keeps a shared list of weak references to awake dialogs, pruned as they die, and redraws each
 * one still alive on request.
 */
#include "game/ui/DialogController.h"

#include <algorithm>

namespace ts {

void DialogController::Awake() { open_.emplace_back(this); }

void DialogController::OnDestroy() {
    std::erase_if(open_, [this](const Weak<DialogController>& w) { return !w || w.Get() == this; });
}

void DialogController::RefreshAll() {
    std::erase_if(open_, [](const Weak<DialogController>& w) { return !w; });
    // The loop runs over a copy, because an UpdateUI that creates or destroys a dialog would
    // change open_ under it.
    std::vector<Weak<DialogController>> all = open_;
    for (const Weak<DialogController>& w : all)
        if (DialogController* d = w.Get()) d->UpdateUI();
}

}  // namespace ts
