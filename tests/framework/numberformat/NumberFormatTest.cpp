/*
 * Checks the number formatter against tables of values and expected texts. FormatFloat gives a
 * compact number with a suffix from 1,000 on, while FormatLong keeps grouped whole digits and
 * takes a suffix from 10^9 on. FormatSingle and FormatDouble apply one pattern directly, which
 * isolates the rounding from the choice of row. Separators are either passed in or taken from a
 * process-wide pair, which the CustomSeparators fixture resets after each of its tests.
 */
#include "framework/misc/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Orvane::Common::Misc::CurrentNumberSeparators;
using Orvane::Common::Misc::FormatDouble;
using Orvane::Common::Misc::FormatFloat;
using Orvane::Common::Misc::FormatLong;
using Orvane::Common::Misc::FormatSingle;
using Orvane::Common::Misc::NumberPattern;
using Orvane::Common::Misc::NumberSeparators;
using Orvane::Common::Misc::SetNumberSeparators;

// Passed explicitly so that these results do not depend on the process-wide pair.
const NumberSeparators PointAndComma{".", ","};

// The value keeps the precision under test: 0.35f and 0.35 are different numbers with different
// digits.
template <typename T> struct Case {
    T value;
    std::string expected;
};

// The row is chosen from the raw value and rounding comes after, so a result can show the limit of
// its own row: 999999 is below a million and gives 1000k, not 1m. The number of decimals depends
// on the row: 1234 gives 1.23k, 12345 gives 12k and 123456789 gives 123.5m. Trailing zeros are
// dropped, as in 1.5k.
TEST(FormatFloat, CompactFormAcrossTheRanges) {
    const std::vector<Case<float>> cases = {
        {0.0f, "0"},
        {0.04f, "0"},
        {0.05f, "0.1"},
        {7.0f, "7"},
        {99.94f, "99.9"},
        {99.96f, "100"}, // still below 100, so "0.#" rounds it up
        {100.0f, "100"},
        {999.4f, "999"},
        {999.6f, "1000"}, // still below 1,000, so "0" rounds it up
        {1000.0f, "1k"},
        {1500.0f, "1.5k"},
        {1234.0f, "1.23k"},
        {9999.0f, "10k"},
        {10000.0f, "10k"},
        {12345.0f, "12k"},
        {999999.0f, "1000k"},
        {1000000.0f, "1m"},
        {2500000.0f, "2.5m"},
        {9999999.0f, "10m"},
        {10000000.0f, "10m"},
        {123456789.0f, "123.5m"},
        {999999936.0f, "1000m"}, // the largest single below 10^9
        {1e9f, "1b"},
        {1.5e9f, "1.5b"},
        {1e12f, "1tr"}, // 1e12f is 999,999,995,904: reaching it needs the single-precision threshold
        {2.5e12f, "2.5tr"},
        {1e15f, "1qa"},
        {1e18f, "1qu"},
        {1e21f, "1000qu"}, // no step at 10^21
        {5e21f, "5000qu"},
        {1e24f, "1sp"},
        {2e24f, "2sp"},
        {1e27f, "1ot"},
        {1e30f, "1nn"},
        {1e33f, "1dc"},
        {1e36f, "1ud"},
        {3e38f, "300ud"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.value, PointAndComma), c.expected) << "value " << c.value;
    }
}

TEST(FormatFloat, NegativeValuesAreBelowOneHundred) {
    EXPECT_EQ(FormatFloat(-5.25f, PointAndComma), "-5.3");
    EXPECT_EQ(FormatFloat(-1234.56f, PointAndComma), "-1234.6");
    // 2.5e12f is stored as 2,499,999,956,992. The round result shows that a single is cut to its
    // leading digits before the zeros are filled in.
    EXPECT_EQ(FormatFloat(-2.5e12f, PointAndComma), "-2500000000000");
    EXPECT_EQ(FormatFloat(-0.04f, PointAndComma), "0");
}

TEST(FormatFloat, NotANumberIsEmptyAndInfinityIsASign) {
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::quiet_NaN(), PointAndComma), "");
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::infinity(), PointAndComma), "\u221E");
    EXPECT_EQ(FormatFloat(-std::numeric_limits<float>::infinity(), PointAndComma), "-\u221E");
}

// A suffix stands for the divisor: 1234567890 / 10^3 gives 1,234,568k and 1e18 / 10^9 gives
// 1,000,000,000b. The next double above 1e18 moves on to 10^12 and gives 1,000,000T. Case matters,
// since q and Q, s and S, d and D are separate rows. The suffixes are not shared with FormatFloat:
// qa is 10^15 there and 10^45 here.
TEST(FormatLong, LongFormAcrossTheRows) {
    const std::vector<Case<double>> cases = {
        {0.0, "0"},
        {0.5, "1"},
        {2.5, "3"},
        {1234.4, "1,234"},
        {999999999.0, "999,999,999"},
        {999999999.5, "1,000,000,000"}, // rounds up below 10^9 and so takes no suffix
        {1e9, "1,000,000k"},
        {1234567890.0, "1,234,568k"},
        {999999999999.0, "1,000,000,000k"},
        {1e12, "1,000,000m"}, // the first two rows are strictly below their limit
        {1e15, "1,000,000b"},
        {1e18, "1,000,000,000b"}, // from here on a row includes its limit
        {std::nextafter(1e18, 2e18), "1,000,000T"},
        {1e21, "1,000,000,000T"},
        {2e21, "2,000,000q"},
        {1e24, "1,000,000,000q"},
        {1e27, "1,000,000,000Q"},
        {1e30, "1,000,000,000s"},
        {1e33, "1,000,000,000S"},
        {1e36, "1,000,000,000o"},
        {1e39, "1,000,000,000N"},
        {1e42, "1,000,000,000d"},
        {1e45, "1,000,000,000u"},
        {1e48, "1,000,000,000D"},
        {1e51, "1,000,000,000td"},
        {1e54, "1,000,000,000qa"},
        {1e57, "1,000,000,000qi"},
        {1e60, "1,000,000,000sx"},
        {1e63, "1,000,000,000sd"},
        {1e66, "1,000,000,000od"},
        {1e69, "1,000,000,000nv"},
        {1e70, "10,000,000vg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatLong(c.value, PointAndComma), c.expected) << "value " << c.value;
    }
}

TEST(FormatLong, NegativeValuesStayWholeAndNotANumberIsEmpty) {
    EXPECT_EQ(FormatLong(-1234.5, PointAndComma), "-1,235");
    EXPECT_EQ(FormatLong(-5e12, PointAndComma), "-5,000,000,000,000");
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatLong(-0.4, PointAndComma), "0");
    EXPECT_EQ(FormatLong(std::numeric_limits<double>::quiet_NaN(), PointAndComma), "");
    EXPECT_EQ(FormatLong(std::numeric_limits<double>::infinity(), PointAndComma), "\u221E");
}

// Rounding works on the shortened decimal digits, not on the exact binary value. 1.005f is stored
// just below 1.005 and 2.675 just below 2.675, yet they give 1.01 and 2.68.
TEST(NumberPatterns, HalvesRoundAwayFromZeroOnTheIntendedDigits) {
    const std::vector<Case<float>> oneDecimal = {
        {0.25f, "0.3"},  {-0.25f, "-0.3"}, {0.35f, "0.4"}, // 0.35f is 0.3499999940...; its seven digits say .35
        {99.95f, "100"}, {1.05f, "1.1"},   {2.0f, "2"},    {0.0001f, "0"}, {1e-30f, "0"}, {-0.05f, "-0.1"},
    };
    for (const auto& c : oneDecimal) {
        EXPECT_EQ(FormatSingle(c.value, NumberPattern::OneDecimal, PointAndComma), c.expected) << c.value;
    }
    EXPECT_EQ(FormatSingle(1.005f, NumberPattern::TwoDecimals, PointAndComma), "1.01");
    EXPECT_EQ(FormatSingle(9.999f, NumberPattern::TwoDecimals, PointAndComma), "10");
    EXPECT_EQ(FormatSingle(2.5f, NumberPattern::Whole, PointAndComma), "3");
    EXPECT_EQ(FormatSingle(-2.5f, NumberPattern::Whole, PointAndComma), "-3");
    EXPECT_EQ(FormatSingle(1234567.0f, NumberPattern::WholeGrouped, PointAndComma), "1,234,567");

    EXPECT_EQ(FormatDouble(99.4, NumberPattern::OneDecimal, PointAndComma), "99.4");
    EXPECT_EQ(FormatDouble(99.4, NumberPattern::Whole, PointAndComma), "99");
    EXPECT_EQ(FormatDouble(2.675, NumberPattern::TwoDecimals, PointAndComma), "2.68");
    // Nine whole digits and a decimal survive here, more than the seven digits kept for a single.
    EXPECT_EQ(FormatDouble(123456789.25, NumberPattern::OneDecimal, PointAndComma), "123456789.3");
    EXPECT_EQ(FormatDouble(1234567.891, NumberPattern::WholeGrouped, PointAndComma), "1,234,568");
}

// TearDown runs even after a failed check, so a changed pair cannot leak into later tests that
// format without passing separators.
class CustomSeparators : public ::testing::Test {
protected:
    void TearDown() override { SetNumberSeparators(NumberSeparators{}); }
};

TEST_F(CustomSeparators, AreUsedByBothForms) {
    const NumberSeparators french{",", "\u202F"};
    EXPECT_EQ(FormatFloat(1500.0f, french), "1,5k");
    EXPECT_EQ(FormatFloat(99.94f, french), "99,9");
    // The narrow space takes three bytes in UTF-8, so a group separator has to be handled as a
    // string, not as one character.
    EXPECT_EQ(FormatLong(1234567890.0, french), "1\u202F234\u202F568k");
    EXPECT_EQ(FormatLong(999.0, french), "999");
}

TEST_F(CustomSeparators, TheCurrentPairIsProcessWide) {
    EXPECT_EQ(CurrentNumberSeparators().decimal, ".");
    EXPECT_EQ(CurrentNumberSeparators().group, ",");
    EXPECT_EQ(FormatFloat(2500000.0f), "2.5m");

    SetNumberSeparators({",", "."});
    // Without a separators argument the pair is looked up at the time of the call, so the same
    // value now reads differently.
    EXPECT_EQ(FormatFloat(2500000.0f), "2,5m");
    EXPECT_EQ(FormatLong(1234567890.0), "1.234.568k");
    EXPECT_EQ(FormatDouble(99.4, NumberPattern::OneDecimal), "99,4");
}

} // namespace
