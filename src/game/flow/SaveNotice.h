#pragma once
// What the player is told at start-up about the save: a damaged save kept aside, a session that saves
// nothing. Silent when all is well.
#include <optional>
#include <string>

namespace ts {

class PrefsStore;

struct SaveNotice {
    std::string title;
    std::string details;

    static std::optional<SaveNotice> For(const PrefsStore& store);
};

}  // namespace ts
