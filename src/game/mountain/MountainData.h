#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace ts {

// The parameters that shape one mountain's tunnel. The bend bounds are compared against a bend rate in
// degrees per ring even though they read like radians; they are tuned as plain numbers, never converted.
struct MountainData {
    int32_t RingSementCount = 101;      // wall vertices per ring
    float MaxRadius = 600.f;            // radius at the top
    float MinRadius = 150.f;            // the tunnel never narrows below this
    float SegmentRadiusChange = 4.f;    // radius lost per ring
    float SegmentLength = 20.f;         // track length per ring
    int32_t RingCount = 200;            // rings, one track segment each
    float VarationScaleMin = 10.f;      // wall roughness reached at the bottom
    float VarationScaleMax = 25.f;      // wall roughness at the top
    int32_t ChangeChance = 100;         // percent chance per wall vertex of a new roughness offset
    float BendRateX = 0.1f;             // added to the pitch bend every ring
    float BendRateY = 0.f;              // added to the yaw bend every ring
    float MaxBendAngle = 1.2566371f;    // pitch bend at which BendRateX reverses
    float MaxU = 1.f;                   // texture repeat divisor around the ring
    float MaxV = 1.f;                   // texture repeat divisor along the track

    static constexpr int kCount = 16;

    // The catalogue, indexed by mountain number; built on first access, so any reader sees it complete.
    static const std::array<MountainData, kCount>& Mountains();
    static const std::array<std::string, kCount>& MountainNames();
    static bool IsValidIndex(int index) { return index >= 0 && index < kCount; }
};

}  // namespace ts
