/*
 * Answers questions about a finished track by distance or by height. Lookups scan the segment list
 * for an index, and SpanAt turns that index into two neighbours and a fraction for the position
 * and rotation queries to blend. Results depend on the segments being stored from top to bottom.
 */
#include "game/mountain/Track.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace ts {

namespace {
// GetTrackSegment returns a reference, so its answer for an empty track must outlive the call.
const TrackSegment kNoSegment{};
}

const TrackSegment& Track::GetTrackSegment(int which) const {
    if (segments_.empty()) {
        Log::Warn("Track: segment {} asked of a track that has not been generated", which);
        return kNoSegment;
    }
    if (which < 0 || which >= Count()) {
        Log::Warn("Track: segment {} is outside 0..{}, using the nearest", which, Count() - 1);
        which = std::clamp(which, 0, Count() - 1);
    }
    return segments_[which];
}

float Track::GetMaxDistance() const { return segments_.empty() ? 0.f : segments_.back().Distance; }

int Track::GetTrackSegmentIndexAtDistance(float distance) const {
    // Scanning from the end finds the last segment already reached: with segments 20 apart, a
    // distance of 45 gives index 2. Distances beyond the track give the last index.
    for (int i = Count() - 1; i >= 0; --i)
        if (segments_[i].Distance <= distance) return i;
    return -1;
}

int Track::GetTrackSegmentIndexAtYPos(float y) const {
    // This rounds downhill, unlike the distance lookup: between heights -20 and -40, a point at
    // -30 gets the lower segment. A point above the whole track gets index 0.
    for (int i = 0; i < Count(); ++i)
        if (segments_[i].WorldHeight() <= y) return i;
    return -1;
}

float Track::GetDistanceFromTrackSegment(Vec3 pos, TrackSegment& segment) const {
    int k = GetTrackSegmentIndexAtYPos(pos.y);
    if (k < 0) {
        segment = segments_.empty() ? kNoSegment : segments_.front();
        return 0.f;
    }
    segment = segments_[k];
    return Distance(pos, segment.WorldPosition());
}

Track::Span Track::SpanAt(int k, float distance) const {
    // The last segment has no successor: a distance at or past it stays on the last segment.
    if (k >= Count() - 1) return {k, k, 0.f};
    const TrackSegment& a = segments_[k];
    const TrackSegment& b = segments_[k + 1];
    float length = b.Distance - a.Distance;
    // At distance 45, between segments at 40 and 60, the fraction is 0.25. The length test avoids
    // dividing by zero when two segments share a distance.
    float f = length > 0.f ? (distance - a.Distance) / length : 0.f;
    return {k, k + 1, f};
}

std::optional<Vec3> Track::GetTrackSegmentPositionAtDistance(float distance) const {
    int k = GetTrackSegmentIndexAtDistance(distance);
    if (k < 0) return std::nullopt;
    Span s = SpanAt(k, distance);
    const Vec3 a = segments_[s.a].Position;
    const Vec3 b = segments_[s.b].Position;
    return TrackSegment::ToWorld(a + (b - a) * s.f);
}

Vec3 Track::GetTrackSegmentRotationAtDistance(float distance) const {
    if (segments_.empty()) {
        Log::Warn("Track: rotation asked of a track that has not been generated");
        return {};
    }
    int k = GetTrackSegmentIndexAtDistance(distance);
    if (k < 0) {
        Log::Warn("Track: rotation asked at distance {} before the start, using the first segment", distance);
        return segments_.front().Rotation;
    }
    Span s = SpanAt(k, distance);
    const Vec3 a = segments_[s.a].Rotation;
    const Vec3 b = segments_[s.b].Rotation;
    return a + (b - a) * s.f;
}

float Track::GetMaxY() const {
    if (segments_.empty()) {
        Log::Warn("Track: lowest height asked of a track that has not been generated");
        return 0.f;
    }
    // With 25 segments this picks index 19. Tracks of fewer than six segments use the first one.
    int which = std::max(Count() - 6, 0);
    return GetTrackSegmentPositionAtDistance(segments_[which].Distance).value_or(Vec3{}).y;
}

}  // namespace ts
