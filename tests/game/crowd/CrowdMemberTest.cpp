#include <gtest/gtest.h>

#include <algorithm>

#include "game/crowd/CrowdFixture.h"
#include "game/crowd/TrackAxis.h"
#include "game/mountain/Track.h"

namespace ts::test {

class CrowdMemberTest : public CrowdFixture {
protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        Spawn(2);
    }
    // A straight track falling 45 degrees towards -z, one segment every 10 units of height, radius 5.
    static Track TiltedTrack() {
        Track t;
        for (int k = 0; k < 8; ++k) {
            TrackSegment s;
            Vec3 world{0, -10.f * k, -10.f * k};
            s.Position = {world.x, world.z, -world.y};
            s.Radius = 5;
            s.Distance = 14.14f * k;
            t.segments().push_back(s);
        }
        return t;
    }
    void Float(PlayerCrowdMemberController& m) {
        for (Rigidbody* b : m.Parts()) {
            b->SetKinematic(false);
            b->SetUseGravity(false);
            b->SetDrag(0);
        }
    }
};

TEST_F(CrowdMemberTest, EscapeIsMeasuredFromTheTracksAxis) {
    Track track = TiltedTrack();
    TrackSegment seg;
    int piece = -1;
    // On the axis between two segments: far from the segment's point, but well inside the tube.
    Vec3 inside{0, -12, -12};
    EXPECT_NEAR(TrackAxis::Distance(track, inside, seg, piece), 0.f, 1e-4f);
    EXPECT_GT(Distance(inside, seg.WorldPosition()), 1.33f * seg.Radius);
    EXPECT_NEAR(TrackAxis::Distance(track, {3, -12, -12}, seg, piece), 3.f, 1e-4f);
    EXPECT_EQ(TrackAxis::Distance(track, {50, -500, 0}, seg, piece), 0.f);  // below the whole track
    // Past the open bottom end the tube is left behind, near its axis or not.
    EXPECT_NEAR(TrackAxis::Distance(track, {0, -75, -75}, seg, piece), 0.f, 1e-3f);
    EXPECT_EQ(TrackAxis::Distance(track, {20, -65, -80}, seg, piece), 0.f);

    PlayerCrowdMemberController& m = Member(0);
    Float(m);
    m.transform().SetPosition(inside);
    EXPECT_FALSE(m.EscapeCheck(track));
    EXPECT_EQ(m.transform().position(), inside);
}

// A wide tube falling one unit per segment along -z, bending to +x after its fifth segment.
Track GentleBendingTrack() {
    Track t;
    for (int k = 0; k < 10; ++k) {
        TrackSegment s;
        Vec3 world = k <= 4 ? Vec3{0, -1.f * k, -10.f * k} : Vec3{10.f * (k - 4), -1.f * k, -40};
        s.Position = {world.x, world.z, -world.y};
        s.Radius = 5;
        s.Distance = 10.f * k;
        t.segments().push_back(s);
    }
    return t;
}

TEST_F(CrowdMemberTest, MemberOnTheFloorOfAGentleBendStaysInside) {
    // Lying on the floor 4.5 below the axis at the second segment: the first segment that low is the
    // seventh, round the bend, whose own axis passes 20 units away.
    Track track = GentleBendingTrack();
    Vec3 floor{0, -2.f - 4.5f, -20};
    TrackSegment seg;
    ASSERT_EQ(track.GetTrackSegmentIndexAtYPos(floor.y), 7);
    for (int start : {-1, 0, 3, 8, 42}) {
        int piece = start;
        EXPECT_NEAR(TrackAxis::Distance(track, floor, seg, piece), 4.5f, 0.05f) << start;  // the axis falls a little
        EXPECT_TRUE(piece == 1 || piece == 2) << start;
    }
    int piece = 8;
    EXPECT_NEAR(TrackAxis::Distance(track, floor, seg, piece, true), 4.5f, 0.05f);

    PlayerCrowdMemberController& m = Member(0);
    Float(m);
    m.transform().SetPosition(floor);
    EXPECT_FALSE(m.EscapeCheck(track));
    EXPECT_EQ(m.transform().position(), floor);
}

TEST_F(CrowdMemberTest, EscapedMemberIsPutBackOnTheTrackAtRest) {
    Track track = TiltedTrack();
    PlayerCrowdMemberController& m = Member(0);
    Float(m);
    for (Rigidbody* b : m.Parts()) b->SetVelocity({30, 0, 0});
    m.transform().SetPosition({8, -12, -12});
    camera->TargetChangeTimer = 3;
    EXPECT_TRUE(m.EscapeCheck(track));
    EXPECT_EQ(m.transform().position(), (Vec3{0, -20, -20}));
    for (Rigidbody* b : m.Parts()) EXPECT_EQ(b->velocity(), Vec3{});
    EXPECT_EQ(camera->TargetChangeTimer, 0.f);
    // The whole doll came along: the head is still about a body length above the feet.
    Vec3 head = m.gameObject().transform().GetChild(1)->position();
    EXPECT_NEAR(Distance(head, m.transform().position()), 1.0f, 0.2f);
}

TEST_F(CrowdMemberTest, StoppedBelowOneUnitPerSecond) {
    PlayerCrowdMemberController& m = Member(0);
    Float(m);
    for (auto [speed, stopped] : {std::pair{0.99f, true}, std::pair{1.0f, false}, std::pair{0.f, true}}) {
        m.PhysicsBody()->SetVelocity({0, speed, 0});
        EXPECT_EQ(m.HasStopped(), stopped) << speed;
    }
    m.PhysicsBody()->SetVelocity({0, 5, 0});
    m.PhysicsBody()->Sleep();
    EXPECT_TRUE(m.HasStopped());
}

TEST_F(CrowdMemberTest, IntegerColourIsStoredAsRgb) {
    PlayerCrowdMemberController& m = Member(0);
    Color before = m.Mesh->colors.front();
    m.SetColour(0xFF00);
    EXPECT_EQ(m.Colour, (Color{0, 1, 0, 1}));
    EXPECT_EQ(m.Mesh->colors.front(), before);  // not applied until asked
}

TEST_F(CrowdMemberTest, MembersBleedOnTheirOwnMeshes) {
    PlayerCrowdMemberController& a = Member(0);
    PlayerCrowdMemberController& b = Member(1);
    ASSERT_NE(a.Mesh, b.Mesh);
    a.SetColour(Color{1, 0, 0, 1});
    b.SetColour(Color{0, 0, 1, 1});
    a.AddBlood(5);
    int dark = 0;
    for (size_t i = 0; i < a.Mesh->colors.size(); ++i) {
        Color c = a.Mesh->colors[i], painted = a.PaintedColour(i);
        dark += c.r + c.g + c.b < painted.r + painted.g + painted.b;
    }
    EXPECT_EQ(dark, 5);
    for (size_t i = 0; i < b.Mesh->colors.size(); ++i) EXPECT_EQ(b.Mesh->colors[i], b.PaintedColour(i));
    EXPECT_TRUE(std::count(b.Mesh->colors.begin(), b.Mesh->colors.end(), Color{0, 0, 1, 1}) > 0);  // the clothes
    // Bleeding on the same stretch again darkens it further; a stretch longer than the mesh stays inside it.
    a.AddBlood(static_cast<int>(a.Colours.size()) + 10);
    EXPECT_EQ(a.Colours.size(), a.Mesh->vertices.size());
    EXPECT_TRUE(a.Mesh->colors == a.Colours);  // only the stretch hit is copied over, the rest stays in step
}

TEST_F(CrowdMemberTest, MarkedTwiceKeepsTheFirstCountdown) {
    Launch();
    PlayerCrowdMemberController& m = Member(0);
    crowd->DestroyCrowdMember(m.gameObject());
    Run(0.04f);
    // A second touch, by another of its parts this time.
    crowd->DestroyCrowdMember(m.Parts().back()->gameObject());
    EXPECT_NEAR(m.RemoveTime(), 0.06f, 1e-4f);
    Run(0.1f);
    EXPECT_EQ(m.RemoveTime(), -1.f);
    EXPECT_EQ(m.transform().parent(), &disabledParent->transform());
    EXPECT_FALSE(m.gameObject().activeSelf());
    EXPECT_EQ(crowdParent->transform().childCount(), 1);
}

}  // namespace ts::test
