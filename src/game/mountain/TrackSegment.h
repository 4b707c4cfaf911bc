#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace ts {

// One ring's place on the track, in the tunnel's generation space (the track advances along +z there).
struct TrackSegment {
    int32_t Type = 0;
    Vec3 Position{};    // one segment length beyond the centre of this segment's ring
    Vec3 Rotation{};    // the ring's angles in degrees
    float Radius = 0;   // base radius, before wall roughness
    float Distance = 0; // along the track

    // Generation space (x, y, z) stands in the world at (x, -z, y): the tunnel descends along -y.
    static constexpr Vec3 ToWorld(Vec3 p) { return {p.x, -p.z, p.y}; }
    Vec3 WorldPosition() const { return ToWorld(Position); }
    float WorldHeight() const { return -Position.z; }
};

}  // namespace ts
