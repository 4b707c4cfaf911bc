#pragma once
// How far a body is from the tunnel's centre line: the polyline through the segments' points. The
// nearest piece of that line, not the segment at the body's height, decides: in a wide tube falling
// gently, a body lying on the floor is a radius below the axis, and the first segment that low can lie
// a dozen segments on, round a bend, where its axis is far from the body.
#include "engine/core/Math.h"

namespace ts {

class Track;
struct TrackSegment;

class TrackAxis {
public:
    // Distance from pos to the nearest piece of the axis. piece is where the search starts (from the
    // segment at pos's height when it is not a piece of this track) and is left on the nearest piece
    // found by walking along the axis; search everywhere with all = true. segment receives the segment
    // that piece leads to. 0 with the first segment for a body below the whole track (or a track
    // without segments), and 0 for a body past the open bottom end of the tunnel, where the ground at
    // the foot and the kill floor take over.
    static float Distance(const Track& track, Vec3 pos, TrackSegment& segment, int& piece, bool all = false);
    // Distance from p to the infinite line through a along direction d (a point distance if d is 0).
    static float FromLine(Vec3 p, Vec3 a, Vec3 d);
};

}  // namespace ts
