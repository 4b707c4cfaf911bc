#pragma once
// What each quality level (Platform::qualityLevel, 0 to 2) costs: resolution, shadows, particles.
namespace ts {

struct QualityTier {
    float resolutionScale;  // of the drawable size
    bool shadows;
    float particleFraction;  // of each emission
    int shadowMapSize;
};

class QualitySettings {
public:
    static QualityTier Tier(int level);
    static QualityTier Current();
};

}  // namespace ts
