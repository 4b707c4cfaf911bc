/*
 * Draws many numbers from the static generator, seeded first so a failure repeats, and checks the
 * bounds of both Range overloads.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using ts::Random;

TEST(RandomTest, IntegerRangeNeverYieldsTheUpperBoundAndSeedsReplay) {
    Random::InitState(7);
    bool sawLow = false;
    for (int i = 0; i < 10000; ++i) {
        int r = Random::Range(0, 3);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3);
        sawLow |= r == 0;
    }
    EXPECT_TRUE(sawLow);
    // An empty or reversed range yields its first argument: Range(5, 2) gives 5.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    Random::InitState(42);
    int a = Random::Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(RandomTest, FloatRangeStaysInsideBothBounds) {
    Random::InitState(1);
    for (int i = 0; i < 10000; ++i) {
        float f = Random::Range(-2.f, 2.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 2.f);
    }
}
