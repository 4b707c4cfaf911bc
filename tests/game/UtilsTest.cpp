/*
 * Pins down the exact text that number, time and ordinal formatting produces, and the order in
 * which a search by name walks an object tree. Most tests run a table of inputs and expected
 * strings through one function. Number separators depend on the language held by Platform, which
 * is shared state, so the fixture sets English before each test and puts the earlier language back
 * afterwards. Expected values sit close to range limits and rounding ties, where a small change in
 * the arithmetic shows first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "game/core/Utils.h"

using namespace ts;

namespace {

class UtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the language is overwritten, or TearDown would restore "en" instead of the
        // earlier value.
        savedLanguage_ = Platform::language();
        Platform::SetLanguage("en");
    }
    void TearDown() override { Platform::SetLanguage(savedLanguage_); }

private:
    std::string savedLanguage_;
};

// One table row: the input and the text expected for it. Comparing a std::string with the const
// char* compares characters, not pointers.
struct NumberCase {
    double number;
    const char* text;
};

// The two UTF-8 bytes of a no-break space, held as a std::string so that + can join it to literals
// in the language table.
const std::string kNbsp = "\xC2\xA0";

}  // namespace

TEST_F(UtilsTest, NumberToStringWritesEveryRangeAsDocumented) {
    // Three paths meet here. Values below 100, and negatives of any size, keep up to two decimals,
    // so -1234.5 keeps its .5. From 100 up to a million the result is a whole number with ties to
    // even: 100.5 gives 100, 101.5 gives 102. From a million on, the value is divided by its
    // suffix's power and keeps up to three decimals: 123456789 gives 123.457 million. The path is
    // chosen before rounding, which is why 999999.5 becomes 1,000,000 and not 1 million.
    const std::vector<NumberCase> cases = {
        {0, "0"},
        {-0.0, "0"},
        {5, "5"},
        {5.256, "5.26"},
        {99.999, "100"},
        {-1234.5, "-1,234.5"},
        {100.5, "100"},
        {101.5, "102"},
        {999999.5, "1,000,000"},
        {1e6, "1 million"},
        {1500000, "1.5 million"},
        {123456789, "123.457 million"},
        {999999999, "1,000 million"},
        {1e93, "1 rrigintillion"},
        {1e126, "1,000,000 Quadragintillion"},
        // Below 100 the decimals round half away from zero on the double's exact value.
        {0.125, "0.13"},   // exactly a half
        {2.675, "2.67"},   // the double lies just under 2.675
        {1.005, "1"},      // and this one just under 1.005
        {0.005, "0.01"},   // just over
        {0.004, "0"},
        {1e-300, "0"},
        {-0.001, "0"},     // rounds to nothing: no lone minus sign
        {-0.005, "-0.01"},
        {-99.995, "-100"},
        {-1e21, "-1,000,000,000,000,000,000,000"},
        {99.5, "99.5"},
        {12.1, "12.1"},
        // Whole-number path: halves to even.
        {102.5, "102"},
        {103.5, "104"},
        {100.49, "100"},
        {1234.51, "1,235"},
        {999999.4, "999,999"},
        // Suffix quotients: three decimals, half away from zero.
        {1062500, "1.063 million"},  // an exact half
        {1000500, "1 million"},      // 1.0005 lies just under the half as a double
        {2500000000.0, "2.5 billion"},
        {1.26e54, "1.26 septendecillion"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(Utils::NumberToString(c.number, false), c.text) << c.number;
}

TEST_F(UtilsTest, EverySuffixRowStartsAtItsPowerAndEndsJustBelowTheNext) {
    // Position decides the power: row 0 is 1e6 and each row adds three to the exponent, so the
    // last, row 38, is 1e120. Spelling and capitals are compared exactly.
    const std::vector<std::string> suffixes = {
        " million", " billion", " trillion", " quadrillion", " quintillion", " sextillion", " septillion",
        " octillion", " nonillion", " decillion", " undecillion", " duodecillion", " tredecillion",
        " quattuordecillion", " quindecillion", " sexdecillion", " septendecillion", " octodecillion",
        " novemdecillion", " vigintillion", " unvigintillion", " duovigintillion", " tresvigintillion",
        " quattuorvigintillion", " quinquavigintillion", " sesvigintillion", " septemvigintillion",
        " octovigintillion", " novemvigintillion", " rrigintillion", " untrigintillion", " duotrigintillion",
        " trestrigintillion", " Quattuortrigintillion", " Sestrigintillion", " Septentrigintillion",
        " Octotrigintillion", " Noventrigintillion", " Quadragintillion"};
    // An entry lost or added would shift the exponent of the rows after it, so the test stops here
    // rather than report each of them.
    ASSERT_EQ(suffixes.size(), 39u);
    for (size_t row = 0; row < suffixes.size(); ++row) {
        int exponent = 6 + 3 * static_cast<int>(row);
        // Parsing the text gives the double nearest to the power, while repeated multiplication
        // could drift. The bound has to be exact because the last check steps just one double
        // below it.
        double bound = std::stod("1e" + std::to_string(exponent));
        EXPECT_EQ(Utils::NumberToString(bound, false), "1" + suffixes[row]) << exponent;
        EXPECT_EQ(Utils::NumberToString(2.5 * bound, false), "2.5" + suffixes[row]) << exponent;
        // The largest double below a row's bound still belongs to the row before it (or to the whole numbers).
        double below = std::nextafter(bound, 0.0);
        // Just under 1e9 the quotient is 999.999... million, which rounds up to 1,000 without
        // moving on to billion. Just under 1e6 no suffix applies yet, so row 0 expects a plain
        // 1,000,000.
        std::string expected = row == 0 ? "1,000,000" : "1,000" + suffixes[row - 1];
        EXPECT_EQ(Utils::NumberToString(below, false), expected) << exponent;
    }
    // The top row has no end: the quotient grows, written with the digits of the double it is.
    EXPECT_EQ(Utils::NumberToString(1e150, false), "1,000,000,000,000,000,019,884,624,838,656 Quadragintillion");
}

TEST_F(UtilsTest, RoundFlagSendsSmallNumbersToTheWholeNumberPath) {
    // With the flag set, values that would keep two decimals go through ties to even instead: 2.5
    // gives 2 and 3.5 gives 4, with the same results below zero. Numbers from a million up ignore
    // the flag.
    const std::vector<NumberCase> cases = {
        {5.256, "5"}, {2.5, "2"}, {3.5, "4"}, {-2.5, "-2"}, {-3.5, "-4"}, {0.4, "0"}, {-0.4, "0"}, {99.5, "100"},
        {1500000, "1.5 million"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(Utils::NumberToString(c.number, true), c.text) << c.number;
}

TEST_F(UtilsTest, SeparatorsFollowTheDeviceLanguage) {
    struct LanguageCase {
        const char* language;
        double number;
        std::string text;
    };
    // Language changes only the separators, not the path or the suffix words. In German 1234567
    // reads "1,235 million", where the comma is the decimal mark, while 1234.5 is rounded to 1234
    // and grouped with a dot. Region and letter case make no difference, and an empty or unknown
    // language gives the English marks.
    const std::vector<LanguageCase> cases = {
        {"de", -1234.5, "-1.234,5"},
        {"de", 5.256, "5,26"},
        {"de", 1234567, "1,235 million"},
        {"de", 999999.5, "1.000.000"},
        {"de-AT", 1234.5, "1.234"},
        {"DE", 1234.5, "1.234"},
        {"pt", 12345.5, "12.346"},
        {"fr", -1234567.891, "-1" + kNbsp + "234" + kNbsp + "567,89"},
        {"ru", 1e126, "1" + kNbsp + "000" + kNbsp + "000 Quadragintillion"},
        {"en", -1234.5, "-1,234.5"},
        {"ja", -1234.5, "-1,234.5"},
        {"", -1234.5, "-1,234.5"},
        {"xx_YY.UTF-8", -1234.5, "-1,234.5"},
    };
    for (const LanguageCase& c : cases) {
        // Replaces the "en" from SetUp for this row; TearDown restores the saved language
        // whichever row ran last.
        Platform::SetLanguage(c.language);
        EXPECT_EQ(Utils::NumberToString(c.number, false), c.text) << c.language << " " << c.number;
    }
}

TEST_F(UtilsTest, RoundNumberKeepsOneDecimal) {
    // Ties go away from zero here, so 1.25 gives 1.3 and -0.05 gives -0.1. A zero decimal is
    // dropped (9.96 gives 10), and no suffix is used even above a million.
    const std::vector<NumberCase> cases = {
        {0, "0"}, {1.25, "1.3"}, {1.24, "1.2"}, {2.0, "2"}, {-0.05, "-0.1"}, {-0.04, "0"},
        {1234567.89, "1,234,567.9"}, {9.96, "10"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(Utils::RoundNumber(c.number), c.text) << c.number;
}

TEST_F(UtilsTest, NonFiniteNumbersGiveAText) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The flag can send a number down another path, so each non-finite value is tried with both
    // settings.
    for (bool round : {false, true}) {
        EXPECT_EQ(Utils::NumberToString(inf, round), "Infinity");
        EXPECT_EQ(Utils::NumberToString(-inf, round), "-Infinity");
        EXPECT_EQ(Utils::NumberToString(nan, round), "NaN");
    }
    EXPECT_EQ(Utils::RoundNumber(nan), "NaN");
    EXPECT_EQ(Utils::RoundNumber(-inf), "-Infinity");
    // The largest double is finite and has to come out whole.
    std::string biggest = Utils::NumberToString(std::numeric_limits<double>::max(), false);
    // Searching back from position 0 can match only at the start, so this is a prefix test; the
    // later digits are left open. Dividing by 1e120 removes 40 whole groups of three, so the
    // leading groups stay those of the full number.
    EXPECT_EQ(biggest.rfind("179,769,313,486,231,", 0), 0u) << biggest;
    EXPECT_NE(biggest.find(" Quadragintillion"), std::string::npos);
    std::string lowest = Utils::NumberToString(std::numeric_limits<double>::lowest(), false);
    // Negatives are written in full rather than with a suffix, yet the first groups are the same
    // as above.
    EXPECT_EQ(lowest.rfind("-179,769,313,486,231,", 0), 0u) << lowest;
}

TEST_F(UtilsTest, ClocksAndOrdinals) {
    struct TextCase {
        std::string got;
        const char* expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 3725 seconds is 1 x 3600 + 2 x 60 + 5. Fractions are cut, not rounded, so 35999.9 stays at
    // 09:59:59. Huge inputs stop at 2147483647 seconds, which is 596523:14:07, and negatives and
    // NaN read as zero. The minute form drops whole hours, so 7200 gives 00:00. Ordinals look at
    // the last two digits before the last one, hence 111th beside 21st, and negatives take "th".
    const std::vector<TextCase> cases = {
        {Utils::TimeToHMSString(3725, false), "01:02:05"},
        {Utils::TimeToHMSString(3725, true), "01 HRS 02 MIN 05 SEC"},
        {Utils::TimeToHMSString(36000, false), "10:00:00"},
        {Utils::TimeToHMSString(35999.9, false), "09:59:59"},
        {Utils::TimeToHMSString(0, true), "00 HRS 00 MIN 00 SEC"},
        {Utils::TimeToHMSString(360000, false), "100:00:00"},
        {Utils::TimeToHMSString(1e300, false), "596523:14:07"},
        {Utils::TimeToHMSString(-5, false), "00:00:00"},
        {Utils::TimeToHMSString(nan, false), "00:00:00"},
        {Utils::TimeToMSString(3725, false), "02:05"},
        {Utils::TimeToMSString(600, false), "10:00"},
        {Utils::TimeToMSString(599.99, false), "09:59"},
        {Utils::TimeToMSString(3725, true), "02 MIN 05 SEC"},
        {Utils::TimeToMSString(7200, false), "00:00"},
        {Utils::TimeToMSString(-61, false), "00:00"},
        {Utils::AddOrdinalSuffice(1), "1st"},
        {Utils::AddOrdinalSuffice(2), "2nd"},
        {Utils::AddOrdinalSuffice(3), "3rd"},
        {Utils::AddOrdinalSuffice(4), "4th"},
        {Utils::AddOrdinalSuffice(11), "11th"},
        {Utils::AddOrdinalSuffice(12), "12th"},
        {Utils::AddOrdinalSuffice(13), "13th"},
        {Utils::AddOrdinalSuffice(21), "21st"},
        {Utils::AddOrdinalSuffice(111), "111th"},
        {Utils::AddOrdinalSuffice(112), "112th"},
        {Utils::AddOrdinalSuffice(1002), "1002nd"},
        {Utils::AddOrdinalSuffice(0), "0th"},
        {Utils::AddOrdinalSuffice(-1), "-1th"},
        {Utils::AddOrdinalSuffice(-22), "-22th"},
        {Utils::AddOrdinalSuffice(std::numeric_limits<int>::min()), "-2147483648th"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(UtilsTest, FindChildRecursiveSearchesDepthFirstIncludingParentAndInactive) {
    Scene scene;
    GameObject& root = scene.Create("Root");
    // A comes before the shallower Target among Root's children, so the two objects of that name
    // tell depth first from breadth first.
    GameObject& a = scene.Create("A", &root);
    GameObject& deep = scene.Create("Target", &a);
    GameObject& b = scene.Create("Target", &root);
    GameObject& hidden = scene.Create("Hidden", &b);
    // Hidden now sits under an inactive parent, so finding it shows that the search goes into
    // inactive branches.
    b.SetActive(false);

    EXPECT_EQ(Utils::FindChildRecursive(root, "Root"), &root);
    EXPECT_EQ(Utils::FindChildRecursive(root, "Target"), &deep);  // depth first beats the shallower sibling
    EXPECT_EQ(Utils::FindChildRecursive(root, "Hidden"), &hidden);
    // The search stays within the subtree it is given: Hidden exists, but under A's sibling.
    EXPECT_EQ(Utils::FindChildRecursive(a, "Hidden"), nullptr);
    EXPECT_EQ(Utils::FindChildRecursive(root, "Nobody"), nullptr);

    scene.Destroy(deep);  // deferred, but it already reads as gone
    // With the deeper match gone the search moves on to b, which is found although it is inactive
    // itself.
    EXPECT_EQ(Utils::FindChildRecursive(root, "Target"), &b);
}
