/*
 * Keeps process-wide device settings in static members and works out their defaults from the
 * environment. Setters clamp what they are given, and the folder getters choose a path on first
 * use and remember it. There is no locking around this shared state.
 */
#include "engine/app/Platform.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace ts {

namespace fs = std::filesystem;

// Each side is clamped on its own: 0x20000 is stored as 1x16384, with a warning.
void Platform::SetScreenSize(int w, int h) {
    constexpr int kMax = 16384;
    int cw = std::clamp(w, 1, kMax), ch = std::clamp(h, 1, kMax);
    if (cw != w || ch != h) Log::Warn("screen size {}x{} is out of range; using {}x{}", w, h, cw, ch);
    width_ = cw;
    height_ = ch;
}

void Platform::SetQualityLevel(int level) { quality_ = std::clamp(level, kMinQuality, kMaxQuality); }

// The first variable that gives a usable answer wins. "de_DE.UTF-8" is cut at "_" to "de", and
// "C.UTF-8" ends the search with "en". A value whose code is not two or three lower-case letters
// is passed over for the next variable.
std::string Platform::LanguageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return "en";
        size_t cut = s.find_first_of("_.@");
        std::string code = s.substr(0, cut);
        if (code.size() >= 2 && code.size() <= 3 &&
            std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            return code;
    }
    return "en";
}

std::string Platform::DefaultDataFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute())
        return (fs::path(x) / "tumblestack").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/tumblestack").string();
    return (fs::temp_directory_path() / "tumblestack-data").string();
}

void Platform::SetDataFolder(std::string dir) { dataFolder_ = std::move(dir); }

// The folder is made again on every call if it has gone. A failure is not reported: the path comes
// back either way.
const std::string& Platform::dataFolder() {
    if (dataFolder_.empty()) dataFolder_ = DefaultDataFolder();
    std::error_code ec;
    fs::create_directories(dataFolder_, ec);
    return dataFolder_;
}

const std::string& Platform::cacheFolder() {
    if (cacheFolder_.empty()) {
        std::error_code ec;
        fs::path p = fs::temp_directory_path(ec) / ("tumblestack-cache-" + std::to_string(getuid()));
        fs::create_directories(p, ec);
        cacheFolder_ = p.string();
    }
    return cacheFolder_;
}

// cacheFolder_ keeps its value, and the language becomes "en" whatever the environment says.
void Platform::Reset() {
    width_ = 540;
    height_ = 960;
    targetFrameRate_ = -1;
    quality_ = kMaxQuality;
    neverSleep_ = false;
    headless_ = false;
    platform_ = "Linux";
    language_ = "en";
    dataFolder_.clear();
}

}  // namespace ts
