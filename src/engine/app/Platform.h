#pragma once
// Facts about the device the game runs on: screen, frame rate target, quality level, platform, language,
// and the folders it may write to.
#include <string>

namespace ts {

class Platform {
public:
    static constexpr int kMinQuality = 0;
    static constexpr int kMaxQuality = 2;

    static int screenWidth() { return width_; }
    static int screenHeight() { return height_; }
    // Wild sizes (zero, negative, absurd) are clamped so layout and projection stay finite.
    static void SetScreenSize(int w, int h);

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int qualityLevel() { return quality_; }
    static void SetQualityLevel(int level);
    static bool screenNeverSleeps() { return neverSleep_; }
    static void SetScreenNeverSleeps(bool v) { neverSleep_ = v; }

    static const std::string& platformName() { return platform_; }
    static void SetPlatformName(std::string p) { platform_ = std::move(p); }
    // ISO code such as "en" or "de", from the environment unless set.
    static const std::string& language() { return language_; }
    static void SetLanguage(std::string lang) { language_ = std::move(lang); }
    static std::string LanguageFromEnvironment();

    static bool headless() { return headless_; }
    static void SetHeadless(bool h) { headless_ = h; }

    // The data folder: $XDG_DATA_HOME/tumblestack, else ~/.local/share/tumblestack; created on first use.
    static const std::string& dataFolder();
    static void SetDataFolder(std::string dir);
    static std::string DefaultDataFolder();
    // The user's cache folder under the system's temporary folder; created on first use.
    static const std::string& cacheFolder();
    // Another cache folder (tests running side by side each keep their own).
    static void SetCacheFolder(std::string dir) { cacheFolder_ = std::move(dir); }

    static void Reset();

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline int targetFrameRate_ = -1;
    static inline int quality_ = kMaxQuality;
    static inline bool neverSleep_ = false;
    static inline bool headless_ = false;
    static inline std::string platform_ = "Linux";
    static inline std::string language_ = LanguageFromEnvironment();
    static inline std::string dataFolder_;
    static inline std::string cacheFolder_;
};

}  // namespace ts
