/*
 * Measures how far a point lies from the track's centre line, piece by piece, where piece i joins
 * segments i and i + 1. The caller keeps the piece index between calls, so the usual search only
 * walks to neighbours; a full scan is there for when that walk may have stopped too early.
 */
#include "game/crowd/TrackAxis.h"

#include <algorithm>

#include "game/mountain/Track.h"

namespace ts {

namespace {

struct PieceDistance {
    float distance = 0;
    float along = 0;  // 0 at the piece's first segment, 1 at the next
};

// The first piece carries on above the tunnel's mouth and the last one below its end.
PieceDistance ToPiece(const Track& track, Vec3 p, int i) {
    Vec3 a = track.GetTrackSegment(i).WorldPosition();
    Vec3 ab = track.GetTrackSegment(i + 1).WorldPosition() - a;
    float len2 = ab.SqrLength();
    // A piece of almost no length would divide by zero; t = 0 measures to its start instead.
    float t = len2 > 1e-12f ? Dot(p - a, ab) / len2 : 0.f;
    float lo = i == 0 ? t : 0.f;
    float hi = i == track.Count() - 2 ? t : 1.f;
    // On a middle piece t = 1.4 is cut to 1. The first piece keeps t = -0.5 and the last keeps t =
    // 1.3.
    float clamped = std::clamp(t, std::min(lo, 0.f), std::max(hi, 1.f));
    return {ts::Distance(p, a + ab * clamped), t};
}

}  // namespace

// Takes away the part of p - a that runs along d; what is left is perpendicular.
float TrackAxis::FromLine(Vec3 p, Vec3 a, Vec3 d) {
    Vec3 rel = p - a;
    float len2 = d.SqrLength();
    if (len2 <= 1e-12f) return rel.Length();
    Vec3 along = d * (Dot(rel, d) / len2);
    return (rel - along).Length();
}

float TrackAxis::Distance(const Track& track, Vec3 pos, TrackSegment& segment, int& piece, bool all) {
    int n = track.Count();
    int k = n > 0 ? track.GetTrackSegmentIndexAtYPos(pos.y) : -1;
    if (k < 0) {
        segment = n > 0 ? track.GetTrackSegment(0) : TrackSegment{};
        return 0.f;
    }
    if (n < 2) {
        segment = track.GetTrackSegment(0);
        return ts::Distance(pos, segment.WorldPosition());
    }
    int last = n - 2;
    PieceDistance best;
    if (all) {
        best = ToPiece(track, pos, piece = 0);
        for (int i = 1; i <= last; ++i)
            if (PieceDistance d = ToPiece(track, pos, i); d.distance < best.distance) best = d, piece = i;
    } else {
        // Segment k ends piece k - 1, hence the step back; k = 0 is clamped to piece 0.
        if (piece < 0 || piece > last) piece = std::clamp(k - 1, 0, last);
        best = ToPiece(track, pos, piece);
        for (int step : {-1, 1})
            while (piece + step >= 0 && piece + step <= last) {
                PieceDistance d = ToPiece(track, pos, piece + step);
                // Stops at the first piece that is no nearer, so the result can be a local
                // minimum.
                if (!(d.distance < best.distance)) break;
                best = d;
                piece += step;
            }
    }
    segment = track.GetTrackSegment(piece + 1);
    // Uses the uncut t, which alone shows that the point is past the last segment.
    if (piece == last && best.along > 1.f) return 0.f;
    return best.distance;
}

}  // namespace ts
