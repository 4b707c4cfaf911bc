#pragma once
// How far a body is from the tunnel's centre line. Measured from the axis of the segment at the body's
// height (the line through the segment's point towards the next one), not from the point itself: on a
// tilted section a body lying well inside the tube can be farther from the point than the radius.
#include "engine/core/Math.h"

namespace ts {

class Track;
struct TrackSegment;

class TrackAxis {
public:
    // Distance from pos to the axis of its segment, which is written to segment; 0 with the first
    // segment for a body above the track (and for a track without segments).
    static float Distance(const Track& track, Vec3 pos, TrackSegment& segment);
    // Distance from p to the infinite line through a along direction d (a point distance if d is 0).
    static float FromLine(Vec3 p, Vec3 a, Vec3 d);
};

}  // namespace ts
