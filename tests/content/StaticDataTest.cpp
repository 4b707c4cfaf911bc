/*
 * Checks the two name tables and the random name drawn from them. The first test pins the sizes,
 * opening entries and nickname tails, the second seeds the shared generator and looks each drawn
 * name up in the tables. The last compares generator states, so one extra or missing draw shows
 * even when the names look right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/StaticData.h"
#include "engine/core/Random.h"

using namespace ts;

namespace {

// Searches from index `from` to the end; `from` must not exceed the table's size.
bool Contains(const std::vector<std::string>& names, size_t from, const std::string& name) {
    return std::find(names.begin() + static_cast<long>(from), names.end(), name) != names.end();
}

}  // namespace

TEST(StaticDataTest, TablesHaveTheirSizesAndOrder) {
    const auto& boys = StaticData::BoysNames();
    const auto& girls = StaticData::GirlsNames();
    // Asserted, not expected: a shorter table would send the iterator offsets below past its end.
    ASSERT_EQ(boys.size(), 1148u);
    ASSERT_EQ(girls.size(), 1121u);
    EXPECT_EQ(std::vector<std::string>(boys.begin(), boys.begin() + 4),
              (std::vector<std::string>{"Oliver", "George", "Arthur", "Noah"}));
    EXPECT_EQ(std::vector<std::string>(girls.begin(), girls.begin() + 4),
              (std::vector<std::string>{"Olivia", "Amelia", "Isla", "Ava"}));
    // The nicknames are the tails: 41 after the boys' names, 12 after the girls'.
    for (const char* n : {"Turtleface", "Slugger", "Smush"}) EXPECT_TRUE(Contains(boys, 1107, n)) << n;
    for (const char* n : {"Tiny", "Shorty", "Snorts"}) EXPECT_TRUE(Contains(girls, 1109, n)) << n;
    // Oliver stands at index 0, so finding it here would mean the search ignored its start index.
    EXPECT_FALSE(Contains(boys, 1107, "Oliver"));
    for (const auto* table : {&boys, &girls})
        for (const std::string& name : *table) EXPECT_FALSE(name.empty());
}

TEST(StaticDataTest, RandomNamesComeFromBothTablesAndReplayWithTheSeed) {
    const auto& boys = StaticData::BoysNames();
    const auto& girls = StaticData::GirlsNames();
    const std::set<std::string> boySet(boys.begin(), boys.end()), girlSet(girls.begin(), girls.end());
    Random::InitState(1234);
    std::vector<std::string> first;
    int fromBoys = 0, fromGirls = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string name = StaticData::GetRandomName();
        bool boy = boySet.count(name) > 0, girl = girlSet.count(name) > 0;
        ASSERT_TRUE(boy || girl) << name;
        // A name present in both tables would raise both counters, so their sum may exceed 2000.
        fromBoys += boy;
        fromGirls += girl;
        if (i < 20) first.push_back(name);
    }
    // An even choice gives about 1000 of 2000, which leaves 800 a wide margin.
    EXPECT_GT(fromBoys, 800);
    EXPECT_GT(fromGirls, 800);
    // Rewinds the sequence; without it the next name would be the 2001st, not the first.
    Random::InitState(1234);
    for (const std::string& name : first) EXPECT_EQ(StaticData::GetRandomName(), name);
}

TEST(StaticDataTest, ANameCostsExactlyTwoDrawsOfTheSharedGenerator) {
    // Later draws of the game continue the same sequence, so a replayed run depends on this count.
    Random::InitState(99);
    Random::Range(0, 100);
    Random::Range(0, 1000);
    const Random::State expected = Random::GetState();
    Random::InitState(99);
    StaticData::GetRandomName();
    const Random::State got = Random::GetState();
    EXPECT_TRUE(std::equal(std::begin(got.s), std::end(got.s), std::begin(expected.s)));
}
