#pragma once
// The clips a player saves from the game: a clips folder beside the save, one file per clip, never one
// written over another.
#include <ctime>
#include <string>

namespace ts {

class ClipFolder {
public:
    static constexpr const char* kName = "clips";

    explicit ClipFolder(const std::string& dataFolder);
    const std::string& path() const { return path_; }

    // A free name in the folder for a clip made at the local time when ("drop-2026-12-24-101530.webp", then
    // "...-2.webp" and on when that is taken); makes the folder first. "" and the reason in error when the
    // folder cannot be made.
    std::string NewClipPath(std::time_t when, std::string* error = nullptr) const;

private:
    std::string path_;
};

}  // namespace ts
