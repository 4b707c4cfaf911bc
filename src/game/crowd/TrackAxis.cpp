#include "game/crowd/TrackAxis.h"

#include "game/mountain/Track.h"

namespace ts {

float TrackAxis::FromLine(Vec3 p, Vec3 a, Vec3 d) {
    Vec3 rel = p - a;
    float len2 = d.SqrLength();
    if (len2 <= 1e-12f) return rel.Length();
    Vec3 along = d * (Dot(rel, d) / len2);
    return (rel - along).Length();
}

float TrackAxis::Distance(const Track& track, Vec3 pos, TrackSegment& segment) {
    int n = track.Count();
    int k = n > 0 ? track.GetTrackSegmentIndexAtYPos(pos.y) : -1;
    if (k < 0) {
        segment = n > 0 ? track.GetTrackSegment(0) : TrackSegment{};
        return 0.f;
    }
    segment = track.GetTrackSegment(k);
    if (n < 2) return ts::Distance(pos, segment.WorldPosition());
    // The last segment has no successor: its axis points on from the one before it.
    int a = k < n - 1 ? k : k - 1;
    Vec3 from = track.GetTrackSegment(a).WorldPosition();
    Vec3 to = track.GetTrackSegment(a + 1).WorldPosition();
    return FromLine(pos, segment.WorldPosition(), to - from);
}

}  // namespace ts
