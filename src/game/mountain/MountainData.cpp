/*
 * Supplies a fixed catalogue of tunnel shapes and display names as two parallel arrays built
 * inside functions. Row combines the values that vary between mountains with shared ones, such as
 * 20 units of track per ring. The generator copies a row before working on it, so the catalogue
 * keeps its values from one run to the next.
 */
#include "game/mountain/MountainData.h"

namespace ts {

namespace {

// One catalogue row: the fields that differ from mountain to mountain.
MountainData Row(float maxRadius, float minRadius, float radiusChange, int rings, float roughMin, float roughMax,
                 int changeChance, float bendRateX, float maxBend) {
    MountainData m;
    // The last of the 100 wall vertices repeats the first to close the ring, so each ring has 99
    // facets.
    m.RingSementCount = 100;
    m.MaxRadius = maxRadius;
    m.MinRadius = minRadius;
    m.SegmentRadiusChange = radiusChange;
    m.SegmentLength = 20.f;
    m.RingCount = rings;
    m.VarationScaleMin = roughMin;
    m.VarationScaleMax = roughMax;
    m.ChangeChance = changeChance;
    m.BendRateX = bendRateX;
    m.BendRateY = 0.f;
    m.MaxBendAngle = maxBend;
    m.MaxU = 1.f;
    m.MaxV = 1.f;
    return m;
}

constexpr float kFifteenth = 0.06666667f;
constexpr float kTwoFifthsPi = 1.2566371f;
constexpr float kTwoSeventhsPi = 0.8975979f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThirdPi = 1.0471976f;

}  // namespace

// Names pair with Mountains by position alone, so inserting or moving an entry here needs the same
// change there. A short list would still compile and leave empty names at the end.
const std::array<std::string, MountainData::kCount>& MountainData::MountainNames() {
    static const std::array<std::string, kCount> names{
        "The Hill",        "Windy Mountain", "Silent Mountain", "Mount Stranger",
        "Blue Mountain",   "Ben Nevis",      "Mount Fuji",      "Matterhorn",
        "Mount Logan",     "Mount Gongga",   "Mount Everest",   "Lonely Mountain",
        "Mount Dread",     "Mount Pain",     "Death Mountain",  "Mount Doom",
    };
    return names;
}

const std::array<MountainData, MountainData::kCount>& MountainData::Mountains() {
    // The first row loses 2.5 of radius per ring from 200, so it reaches its minimum of 150 after
    // 20 reductions and the remaining rings keep that width.
    static const std::array<MountainData, kCount> mountains{
        Row(200, 150, 2.5f, 25, 15, 25, 33, kFifteenth, kTwoFifthsPi),
        Row(250, 150, 4, 35, 15, 25, 33, 0.1f, kTwoFifthsPi),
        Row(250, 150, 4, 45, 15, 25, 50, kFifteenth, kTwoSeventhsPi),
        Row(300, 150, 4, 55, 15, 25, 33, kFifteenth, kTwoFifthsPi),
        Row(300, 150, 4, 65, 15, 25, 50, 0.05f, kTwoSeventhsPi),
        Row(400, 150, 4, 70, 15, 25, 50, 0.05f, kHalfPi),
        Row(400, 150, 4, 80, 15, 25, 60, kFifteenth, kTwoFifthsPi),
        Row(400, 150, 4, 90, 15, 25, 60, kFifteenth, kTwoFifthsPi),
        Row(400, 150, 4, 100, 15, 25, 70, 0.1f, kTwoFifthsPi),
        Row(500, 150, 4, 110, 15, 25, 70, 0.1f, kThirdPi),
        Row(600, 150, 5, 120, 15, 20, 35, 0.04f, kThirdPi),
        Row(600, 150, 4, 130, 25, 25, 33, kFifteenth, kTwoFifthsPi),
        Row(700, 150, 6, 140, 15, 20, 35, 0.04f, kThirdPi),
        Row(600, 150, 7, 150, 15, 20, 35, 0.04f, kThirdPi),
        Row(800, 240, 10, 160, 15, 20, 35, 0.04f, kThirdPi),
        Row(800, 150, 8, 170, 15, 20, 35, 0.04f, kThirdPi),
    };
    return mountains;
}

}  // namespace ts
