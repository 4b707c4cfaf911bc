/*
 * Maps a quality level to its row of rendering costs.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/app/Platform.h"

namespace ts {

QualityTier QualitySettings::Tier(int level) {
    static constexpr QualityTier kTiers[] = {
        {0.6f, false, 0.35f, 0},
        {0.8f, false, 0.65f, 0},
        {1.0f, true, 1.0f, 2048},
    };
    // Levels outside the range get the nearest end; the table needs a row for each level up to
    // kMaxQuality.
    return kTiers[std::clamp(level, Platform::kMinQuality, Platform::kMaxQuality)];
}

QualityTier QualitySettings::Current() { return Tier(Platform::qualityLevel()); }

}  // namespace ts
