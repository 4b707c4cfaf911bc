/*
 * Turns the state of the preferences store into at most one start-up message. A save moved aside
 * and a store that does not persist are tested separately; when both hold they share the notice,
 * and the damage supplies the title.
 */
#include "game/flow/SaveNotice.h"

#include <filesystem>

#include "engine/prefs/PrefsStore.h"

namespace ts {

std::optional<SaveNotice> SaveNotice::For(const PrefsStore& store) {
    const bool damaged = !store.movedAsideTo().empty();
    const bool saving = store.persistent();
    if (!damaged && saving) return std::nullopt;
    SaveNotice n;
    if (damaged) {
        n.title = "Save damaged";
        n.details = "Your save could not be read. It is kept as " +
                    std::filesystem::path(store.movedAsideTo()).filename().string() + " and a new game has started.";
    }
    if (!saving) {
        if (!damaged) n.title = "Not saving";
        n.details += (damaged ? " " : "") + store.notSavingReason() + ". Progress you make now will not be saved.";
    }
    return n;
}

}  // namespace ts
