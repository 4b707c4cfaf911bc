/*
 * Pins the mountain tables, the parallel lists of names and tuning records from which a tunnel is
 * built. The checks go from the size and ends of the lists, through the defaults of a bare record,
 * to rules that hold for every row and exact values for selected ones. A deliberate change of
 * tuning therefore has to be repeated here.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/mountain/MountainData.h"

using namespace ts;

// Declared first in this file so the tables are read before this binary has generated anything.
TEST(MountainDataTest, CatalogueIsCompleteOnFirstRead) {
    const auto& names = MountainData::MountainNames();
    const auto& mountains = MountainData::Mountains();
    ASSERT_EQ(names.size(), 16u);
    ASSERT_EQ(mountains.size(), 16u);
    EXPECT_EQ(names.front(), "The Hill");
    EXPECT_EQ(names.back(), "Mount Doom");
    EXPECT_EQ(mountains.front().RingCount, 25);
    EXPECT_EQ(mountains.back().RingCount, 170);
    // A set drops duplicates, so it reaches 16 only when no two names are equal.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 16u);
}

TEST(MountainDataTest, BareRecordHoldsTheDefaults) {
    MountainData m;
    // A bare record has 101 here while the table rows have 100, so a row that forgot to set this
    // column would be noticed below.
    EXPECT_EQ(m.RingSementCount, 101);
    EXPECT_EQ(m.MaxRadius, 600.f);
    EXPECT_EQ(m.MinRadius, 150.f);
    EXPECT_EQ(m.SegmentRadiusChange, 4.f);
    EXPECT_EQ(m.SegmentLength, 20.f);
    EXPECT_EQ(m.RingCount, 200);
    EXPECT_EQ(m.VarationScaleMin, 10.f);
    EXPECT_EQ(m.VarationScaleMax, 25.f);
    EXPECT_EQ(m.ChangeChance, 100);
    EXPECT_EQ(m.BendRateX, 0.1f);
    EXPECT_EQ(m.BendRateY, 0.f);
    EXPECT_EQ(m.MaxBendAngle, 1.2566371f);
    EXPECT_EQ(m.MaxU, 1.f);
    EXPECT_EQ(m.MaxV, 1.f);
}

TEST(MountainDataTest, EveryRowSharesTheFixedColumnsAndGrowsInLength) {
    const auto& mountains = MountainData::Mountains();
    // The index runs to kCount and reads the table unchecked, so kCount must not exceed the
    // table's size.
    for (int i = 0; i < MountainData::kCount; ++i) {
        SCOPED_TRACE(i);
        const MountainData& m = mountains[i];
        EXPECT_EQ(m.RingSementCount, 100);
        EXPECT_EQ(m.SegmentLength, 20.f);
        EXPECT_EQ(m.BendRateY, 0.f);
        EXPECT_EQ(m.MaxU, 1.f);
        EXPECT_EQ(m.MaxV, 1.f);
        EXPECT_LE(m.VarationScaleMin, m.VarationScaleMax);
        // Row 14 is the one exception to the common minimum radius.
        EXPECT_EQ(m.MinRadius, i == 14 ? 240.f : 150.f);
        if (i > 0) {
            // Strictly greater: two neighbouring mountains of equal length would fail.
            EXPECT_GT(m.RingCount, mountains[i - 1].RingCount);
        }
    }
}

TEST(MountainDataTest, SelectedRowsMatchTheirTuning) {
    struct Row {
        int index;
        const char* name;
        float maxRadius, radiusChange;
        int rings;
        float roughMin, roughMax;
        int chance;
        float bendRate, maxBend;
    };
    // Values are matched to the members of Row by position, so a new member must be added at the
    // same place in each line.
    const Row rows[] = {
        {0, "The Hill", 200, 2.5f, 25, 15, 25, 33, 0.06666667f, 1.2566371f},
        {2, "Silent Mountain", 250, 4, 45, 15, 25, 50, 0.06666667f, 0.8975979f},
        {5, "Ben Nevis", 400, 4, 70, 15, 25, 50, 0.05f, 1.5707964f},
        {10, "Mount Everest", 600, 5, 120, 15, 20, 35, 0.04f, 1.0471976f},
        {11, "Lonely Mountain", 600, 4, 130, 25, 25, 33, 0.06666667f, 1.2566371f},
        {14, "Death Mountain", 800, 10, 160, 15, 20, 35, 0.04f, 1.0471976f},
        {15, "Mount Doom", 800, 8, 170, 15, 20, 35, 0.04f, 1.0471976f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const MountainData& m = MountainData::Mountains()[r.index];
        EXPECT_EQ(MountainData::MountainNames()[r.index], r.name);
        // These comparisons are exact, so a table value must be the very same float as the one
        // written above.
        EXPECT_EQ(m.MaxRadius, r.maxRadius);
        EXPECT_EQ(m.SegmentRadiusChange, r.radiusChange);
        EXPECT_EQ(m.RingCount, r.rings);
        EXPECT_EQ(m.VarationScaleMin, r.roughMin);
        EXPECT_EQ(m.VarationScaleMax, r.roughMax);
        EXPECT_EQ(m.ChangeChance, r.chance);
        EXPECT_EQ(m.BendRateX, r.bendRate);
        EXPECT_EQ(m.MaxBendAngle, r.maxBend);
    }
}
