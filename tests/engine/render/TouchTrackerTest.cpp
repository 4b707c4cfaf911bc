/*
 * Feeds a TouchTracker by hand, one BeginFrame per frame followed by Down, Move and Up under
 * arbitrary platform finger numbers, and reads back phases and the small ids it hands out.
 */
#include <gtest/gtest.h>

#include "engine/app/TouchTracker.h"

using namespace ts;

TEST(TouchTrackerTest, PhasesAdvanceFrameByFrameAndIdsAreReused) {
    TouchTracker t;
    t.BeginFrame();
    t.Down(1001, {10, 10});
    t.Down(2002, {50, 50});
    ASSERT_EQ(t.touches().size(), 2u);
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(t.touches()[0].fingerId, 0);
    EXPECT_EQ(t.touches()[1].fingerId, 1);

    t.BeginFrame();
    t.Move(1001, {12, 11});
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Moved);
    // BeginFrame turned finger 2002's Began into Stationary; no call had to mention it.
    EXPECT_EQ(t.touches()[1].phase, TouchPhase::Stationary);

    t.BeginFrame();
    t.Up(1001, {13, 11});
    t.Move(9999, {0, 0});  // unknown finger: ignored
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(t.touches().size(), 2u);

    t.BeginFrame();  // the ended touch is gone; its id is free again
    ASSERT_EQ(t.touches().size(), 1u);
    t.Down(3003, {1, 1});
    EXPECT_EQ(t.touches().back().fingerId, 0);
}

TEST(TouchTrackerTest, DownAndUpInOneFrameStillShowsTheTouchOnce) {
    TouchTracker t;
    t.BeginFrame();
    t.Down(5, {3, 4});
    t.Up(5, {3, 4});
    ASSERT_EQ(t.touches().size(), 1u);
    // The release overrides Began, yet the touch stays listed until the next BeginFrame, so a
    // quick tap is still seen.
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Ended);
    t.BeginFrame();
    EXPECT_TRUE(t.touches().empty());
}
