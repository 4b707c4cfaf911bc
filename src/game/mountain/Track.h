#pragma once
#include <optional>
#include <vector>

#include "game/mountain/TrackSegment.h"

namespace ts {

// The list of track segments a tunnel leaves behind and the questions asked of it along the way down.
// Distances grow strictly with the index and world heights fall with it. Out-of-range questions are
// logged and answered with the nearest segment, so no caller can read past the list.
class Track {
public:
    std::vector<TrackSegment>& segments() { return segments_; }
    const std::vector<TrackSegment>& segments() const { return segments_; }
    int Count() const { return static_cast<int>(segments_.size()); }

    const TrackSegment& GetTrackSegment(int which) const;
    float GetMaxDistance() const;
    // Highest index whose Distance <= distance; -1 for none (a negative distance).
    int GetTrackSegmentIndexAtDistance(float distance) const;
    // First index whose world height <= y; -1 for none (a point below the whole track).
    int GetTrackSegmentIndexAtYPos(float y) const;
    // Straight-line distance from pos to the world position of the segment at pos's height;
    // 0 with the first segment when there is none.
    float GetDistanceFromTrackSegment(Vec3 pos, TrackSegment& segment) const;
    // World position interpolated between the segment at distance and the next; none for a negative distance.
    std::optional<Vec3> GetTrackSegmentPositionAtDistance(float distance) const;
    // Angles interpolated linearly between the segment at distance and the next (no wrapping).
    Vec3 GetTrackSegmentRotationAtDistance(float distance) const;
    // World height of the track at the sixth segment from the end.
    float GetMaxY() const;

private:
    struct Span {
        int a = 0, b = 0;
        float f = 0;
    };
    // The pair of segments around distance and how far between them; k must be a valid index.
    Span SpanAt(int k, float distance) const;

    std::vector<TrackSegment> segments_;
};

}  // namespace ts
