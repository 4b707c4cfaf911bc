/*
 * Picks a free, time-stamped path for a new clip, making the folder on demand. The file itself is
 * not created here, so two calls within the same second return the same path until the first clip
 * is written.
 */
#include "game/core/ClipFolder.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace ts {

namespace fs = std::filesystem;

ClipFolder::ClipFolder(const std::string& dataFolder) : path_((fs::path(dataFolder) / kName).string()) {}

std::string ClipFolder::NewClipPath(std::time_t when, std::string* error) const {
    std::error_code ec;
    fs::create_directories(path_, ec);
    // The folder is tested instead of the result of creating it, since one that already exists
    // will do.
    if (!fs::is_directory(path_, ec)) {
        const std::string why = ec ? ec.message() : "it is not a folder";
        Log::Error("cannot make the clips folder {}: {}", path_, why);
        if (error) *error = "cannot make the folder " + path_ + ": " + why;
        return "";
    }
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "drop-%Y-%m-%d-%H%M%S", &local);
    for (int n = 1;; ++n) {
        std::string name = std::string(stamp) + (n == 1 ? "" : "-" + std::to_string(n)) + ".webp";
        fs::path candidate = fs::path(path_) / name;
        // symlink_status does not follow links, so even a dangling link counts as a taken name.
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate.string();
    }
}

}  // namespace ts
