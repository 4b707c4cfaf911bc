/*
 * Checks the lookups on a track of hand-written segments, by distance along it and by world
 * height, and the blending of position and rotation between neighbours. Each lookup is tried
 * before the start, on a segment, between two and past the end, since those cases give different
 * kinds of answer. An empty track comes last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/mountain/Track.h"

using namespace ts;

namespace {

// Four segments going down: world heights -20, -40, -60, -80.
class TrackTest : public ::testing::Test {
protected:
    // Each line gives type, position, rotation, radius and distance. A position (x, y, z) stands
    // in the world at (x, -z, y), so the third segment is at (10, -60, 10).
    void SetUp() override {
        track.segments() = {
            {0, {0, 0, 20}, {0, 0, 0}, 100, 0},
            {0, {10, 0, 40}, {2, 4, 6}, 90, 20},
            {0, {10, 10, 60}, {4, 4, 4}, 80, 40},
            {0, {0, 0, 80}, {10, 0, 0}, 70, 60},
        };
    }
    Track track;
};

// Compares with a small tolerance, as blended values carry float rounding.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

TEST_F(TrackTest, IndexAtDistanceIsTheHighestSegmentNotBeyondIt) {
    // A segment holds from its own distance up to the next one's, so 19.9 gives 0 and 20 gives 1.
    // NaN must count as before the start.
    const std::pair<float, int> cases[] = {{-0.001f, -1}, {0, 0},   {19.9f, 0}, {20, 1},
                                           {59.9f, 2},    {60, 3}, {1000, 3}, {NAN, -1}};
    for (auto [distance, index] : cases) EXPECT_EQ(track.GetTrackSegmentIndexAtDistance(distance), index) << distance;
    EXPECT_EQ(track.GetMaxDistance(), 60.f);
}

TEST_F(TrackTest, IndexAtHeightIsTheFirstSegmentAtOrBelowIt) {
    // Heights fall along the track: -20 still meets segment 0, while -20.5 has passed it and gives
    // 1. Above the track the first segment answers, below it none.
    const std::pair<float, int> cases[] = {{100, 0}, {-20, 0}, {-20.5f, 1}, {-59, 2}, {-80, 3}, {-80.5f, -1}};
    for (auto [y, index] : cases) EXPECT_EQ(track.GetTrackSegmentIndexAtYPos(y), index) << y;
}

TEST_F(TrackTest, DistanceFromTrackSegmentMeasuresToTheWorldPosition) {
    TrackSegment seg;
    // Height alone selects the segment: -35 lies below -20, so the one at -40 is taken, however
    // far away it is sideways.
    float d = track.GetDistanceFromTrackSegment({3, -35, 4}, seg);
    EXPECT_EQ(seg.Distance, 20.f);
    EXPECT_FLOAT_EQ(d, std::sqrt(49.f + 25.f + 16.f));  // segment 1 stands at (10, -40, 0)

    // Below the whole track there is no segment to measure against.
    d = track.GetDistanceFromTrackSegment({500, -1000, 0}, seg);
    EXPECT_EQ(d, 0.f);
    EXPECT_EQ(seg.Distance, 0.f);
    // The out parameter then receives the first segment, so a distance of 0 does not mean that the
    // point lies on the track.
    EXPECT_EQ(seg.Radius, 100.f);
}

TEST_F(TrackTest, PositionAtDistanceInterpolatesInWorldSpace) {
    ExpectNear(*track.GetTrackSegmentPositionAtDistance(20), {10, -40, 0});  // f = 0: the segment itself
    ExpectNear(*track.GetTrackSegmentPositionAtDistance(10), {5, -30, 0});   // midpoint of 0 and 1
    ExpectNear(*track.GetTrackSegmentPositionAtDistance(50), {5, -70, 5});   // midpoint of 2 and 3
    EXPECT_FALSE(track.GetTrackSegmentPositionAtDistance(-1).has_value());
    // At and past the last segment there is no successor: the last segment's position stands.
    ExpectNear(*track.GetTrackSegmentPositionAtDistance(60), {0, -80, 0});
    ExpectNear(*track.GetTrackSegmentPositionAtDistance(1e6f), {0, -80, 0});
}

TEST_F(TrackTest, RotationAtDistanceInterpolatesEachAngle) {
    ExpectNear(track.GetTrackSegmentRotationAtDistance(20), {2, 4, 6});
    // Half way between (2, 4, 6) and (4, 4, 4).
    ExpectNear(track.GetTrackSegmentRotationAtDistance(30), {3, 4, 5});
    ExpectNear(track.GetTrackSegmentRotationAtDistance(-5), {0, 0, 0});
    ExpectNear(track.GetTrackSegmentRotationAtDistance(60), {10, 0, 0});
    ExpectNear(track.GetTrackSegmentRotationAtDistance(75), {10, 0, 0});
}

TEST_F(TrackTest, OutOfRangeSegmentsAreClampedAndShortTracksStillAnswerMaxY) {
    // Indices below 0 give the first segment, and those past the end give the last.
    EXPECT_EQ(track.GetTrackSegment(-1).Distance, 0.f);
    EXPECT_EQ(track.GetTrackSegment(2).Distance, 40.f);
    EXPECT_EQ(track.GetTrackSegment(9).Distance, 60.f);
    EXPECT_FLOAT_EQ(track.GetMaxY(), -20.f);  // fewer than six segments: the first one
}

TEST(TrackEmptyTest, AnUngeneratedTrackGivesSaneAnswers) {
    Track track;
    TrackSegment seg;
    // A value that the call has to overwrite, which shows that seg is reset even when there is
    // nothing to find.
    seg.Radius = 5;
    EXPECT_EQ(track.GetTrackSegmentIndexAtDistance(10), -1);
    EXPECT_EQ(track.GetTrackSegmentIndexAtYPos(0), -1);
    EXPECT_EQ(track.GetDistanceFromTrackSegment({1, 2, 3}, seg), 0.f);
    EXPECT_EQ(seg.Radius, 0.f);
    EXPECT_FALSE(track.GetTrackSegmentPositionAtDistance(0).has_value());
    EXPECT_EQ(track.GetTrackSegmentRotationAtDistance(0), Vec3{});
    EXPECT_EQ(track.GetMaxY(), 0.f);
    EXPECT_EQ(track.GetMaxDistance(), 0.f);
    EXPECT_EQ(track.GetTrackSegment(3).Distance, 0.f);
}
