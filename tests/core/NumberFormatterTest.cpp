/*
 * Pins the exact text that NumberFormatter produces for amounts, prices, durations and JSON,
 * mostly through tables of input and expected output. The shortening functions differ in when they
 * round and how they treat negatives, so the same value can give different texts: 999999 is "1M"
 * from MinifyFormat but "1000K" from Minify. The duration functions differ in the units they show
 * and in whether a zero unit is printed. One static flag, DebugNumberFormat, changes the output of
 * MinifyFormat and is shared by the tests, so the fixture clears it after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/NumberFormatter.h"
#include "engine/TimeSpan.h"

using engine::TimeSpan;

namespace {

// TearDown also runs after a failed assertion, so scientific output cannot leak into later tests.
class NumberFormatterTest : public ::testing::Test {
protected:
    void TearDown() override { NumberFormatter::DebugNumberFormat = false; }
};

struct LongCase {
    int64_t value;
    const char* text;
};

struct DoubleCase {
    double value;
    const char* text;
};

struct RewardRow {
    std::string name;
    int64_t amount = 0;
    bool claimed = false;
};

// The JSON library finds this function by argument-dependent lookup, so it must stay in the same
// namespace as RewardRow. ordered_json keeps the fields as listed; the default json type would
// sort them by key and put amount first.
void to_json(nlohmann::ordered_json& j, const RewardRow& r) {
    j = nlohmann::ordered_json{{"name", r.name}, {"amount", r.amount}, {"claimed", r.claimed}};
}

}  // namespace

TEST_F(NumberFormatterTest, MinifyFormatShowsThreeSignificantDigitsWithSuffix) {
    // Rounding to three significant digits comes before the suffix is chosen, with exact halves
    // going to the even digit. So 99950 is 999.5 hundreds, becomes 1000 hundreds and prints as
    // "100K".
    const LongCase cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1K"},
        {1005, "1K"},
        {5625, "5.62K"},  // 562.5 rounds to the even 562
        {5635, "5.64K"},  // 563.5 rounds to the even 564
        {12345, "12.3K"},
        {99950, "100K"},
        {999999, "1M"},  // rounds up to 1 000 000
        {1234567, "1.23M"},
        {4560000000, "4.56B"},
        {1000000000000, "1T"},
        {1000000000000000, "1aa"},
        {26000000000000000, "26aa"},
        {1000000000000000000, "1ab"},
        {std::numeric_limits<int64_t>::max(), "9.22ab"},
        {-5000, "-5000"},  // negatives are neither rounded nor shortened
        {-1234567, "-1234567"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormatter::MinifyFormat(c.value), c.text) << c.value;
}

TEST_F(NumberFormatterTest, MinifyFormatOfFloatAndDouble) {
    EXPECT_EQ(NumberFormatter::MinifyFormat(1234.5f), "1.23K");
    EXPECT_EQ(NumberFormatter::MinifyFormat(0.1f), "0.1");
    EXPECT_EQ(NumberFormatter::MinifyFormat(5.678f), "5.68");
    EXPECT_EQ(NumberFormatter::MinifyFormat(123.456), "123");
    EXPECT_EQ(NumberFormatter::MinifyFormat(-0.5), "-0.5");
    EXPECT_EQ(NumberFormatter::MinifyFormat(1e246), "1cz");
    // cz, at 1e246, is the last suffix. Larger values keep it and let the number in front grow:
    // 2.5e249 / 1e246 = 2500.
    EXPECT_EQ(NumberFormatter::MinifyFormat(2.5e249), "2500cz");
    EXPECT_EQ(NumberFormatter::MinifyFormat(std::nan("")), "NaN");
    EXPECT_EQ(NumberFormatter::MinifyFormat(std::numeric_limits<double>::infinity()), "NaN");
    EXPECT_EQ(NumberFormatter::MinifyFormat(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST_F(NumberFormatterTest, DebugNumberFormatSwitchesToScientific) {
    NumberFormatter::DebugNumberFormat = true;
    EXPECT_EQ(NumberFormatter::MinifyFormat(int64_t{12345}), "1.2E+004");
    // The mantissa 9.99999 rounds up to 10.0, so it carries into the exponent and gives 1.0E+006.
    EXPECT_EQ(NumberFormatter::MinifyFormat(999999.0), "1.0E+006");
    EXPECT_EQ(NumberFormatter::MinifyFormat(0.0f), "0.0E+000");
    EXPECT_EQ(NumberFormatter::DebugNumberFormation(0.000123), "1.2E-004");
}

TEST_F(NumberFormatterTest, RoundKeepsSignificantDigits) {
    // Zero or negative digit counts give 0, and a count beyond the value's own digits leaves it
    // unchanged.
    const struct {
        double value;
        int digits;
        double expected;
    } cases[] = {
        {0, 3, 0},          {-5.55, 3, -5.55},  {5625, 3, 5620},      {12345, 3, 12300},
        {999999, 3, 1e6},   {999, 3, 999},      {0.5678, 3, 0.568},   {12345, 1, 10000},
        {12345, 0, 0},      {12345, -4, 0},     {12345, 99, 12345},   {1e300, 3, 1e300},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NumberFormatter::Round(c.value, c.digits), c.expected) << c.value << " " << c.digits;
    // NaN compares unequal even to itself, so it cannot be a row in the table above.
    EXPECT_TRUE(std::isnan(NumberFormatter::Round(std::nan(""), 3)));
}

TEST_F(NumberFormatterTest, MinifyPicksTheLargestSuffixThatFits) {
    // The suffix is chosen before the number is rounded to two decimals, so 999999 becomes 999.999
    // K and then "1000K". After T the letter pairs start at 1e15 and advance one letter per factor
    // of 1000: az is 1e15 * 1000^25 = 1e90, and ba follows at 1e93.
    const DoubleCase cases[] = {
        {999.9, "999.9"},  {1000, "1K"},       {1500, "1.5K"},       {999999, "1000K"},
        {12345, "12.35K"}, {1e6, "1M"},        {1e9, "1B"},          {1e12, "1T"},
        {1e15, "1aa"},     {1e18, "1ab"},      {1e90, "1az"},        {1e93, "1ba"},
        {1e168, "1bz"},    {1e171, "1ca"},     {1e210, "1cn"},       {1e246, "1cz"},
        {1e249, "1000cz"}, {-1e9, "-1000000000"}, {0.25, "0.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormatter::Minify(c.value), c.text) << c.value;
}

TEST_F(NumberFormatterTest, SuperCashIncomeAndPlainTexts) {
    // Fractions are floored, which takes -3.5 to -4. Up to and including 1000000 the text is the
    // thousands, a space and the last three digits, hence "1000 000" with a single space; above
    // that it is shortened.
    const DoubleCase cash[] = {
        {0, "0"},           {5.9, "5"},           {999.99, "999"},        {1000, "1 000"},
        {12345.7, "12 345"}, {999999, "999 999"}, {1000000, "1000 000"}, {1000001, "1M"},
        {1234567, "1.23M"}, {-3.5, "-4"},
    };
    for (const auto& c : cash) EXPECT_EQ(NumberFormatter::MinifySuperCashValue(c.value), c.text) << c.value;
    EXPECT_EQ(NumberFormatter::MinifySuperCashValue(std::nan("")), "NaN");

    // One decimal, with the half in 1.25 going up to 1.3 rather than to the even 1.2. A trailing
    // zero is dropped.
    const DoubleCase income[] = {{1, "1"}, {1.25, "1.3"}, {2.45, "2.5"}, {1.04, "1"}, {0.04, "0"}, {12.75, "12.8"}};
    for (const auto& c : income) EXPECT_EQ(NumberFormatter::MinifyIncomeFactor(c.value), c.text) << c.value;

    EXPECT_EQ(NumberFormatter::ToInvariantCultureString(1234.5), "1234.5");
    EXPECT_EQ(NumberFormatter::ToInvariantCultureString(1e16), "1E+16");
}

TEST_F(NumberFormatterTest, PriceTextIsTheFloatJustBelow) {
    // 16777217 is 2^24 + 1, which a float cannot hold. It becomes 16777216, where neighbouring
    // floats lie too far apart for subtracting 0.01 to have an effect.
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {5, "4.99"}, {20, "19.99"}, {1, "0.99"}, {100, "99.99"}, {1000, "999.99"}, {0, "-0.01"},
        // Beyond float precision the cent is lost, as in single precision.
        {16777217, "16777216"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormatter::FormatPriceText(c.value), c.text) << c.value;
}

TEST_F(NumberFormatterTest, DayHourMinuteSecondTexts) {
    // The largest non-zero unit picks the pair: d and h, h and m, or else m and s. The second unit
    // is printed even when it is zero.
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan(2, 5, 0, 0), "2d 5h"},
        {TimeSpan(1, 0, 30, 0), "1d 0h"},
        {TimeSpan(3, 12, 40), "3h 12m"},
        {TimeSpan(0, 0, 7), "0m 7s"},
        {TimeSpan(0, 59, 59), "59m 59s"},
        {TimeSpan::Zero, "0m 0s"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(c.span), c.text);
}

TEST_F(NumberFormatterTest, HoursMinutesSecondsClock) {
    EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan(26, 3, 4)), "26:03:04");
    EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan::Zero), "00:00:00");
    EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan(0, 0, 5)), "00:00:05");
    EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan(100, 0, 0)), "100:00:00");
    // 9,999,999 ticks are one short of a full second. The fraction is cut off, not rounded up to
    // 02:00:00.
    EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan(1, 59, 59) + TimeSpan(9'999'999)),
              "01:59:59");
    EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan::MaxValue), "256204778:48:05");
}

TEST_F(NumberFormatterTest, FormatTimeStringShowsAtMostTwoUnitsUnlessFull) {
    // Zero units are skipped and do not use up one of the two places. Each printed unit is
    // followed by a space, including the last, while the "0s" for zero or negative input has none.
    const struct {
        int64_t seconds;
        bool full;
        const char* text;
    } cases[] = {
        {0, false, "0s"},
        {59, false, "59s "},
        {60, false, "1m "},
        {3661, false, "1h 1m "},
        {7205, false, "2h 5s "},  // no minutes: the seconds take the second place
        {86400 + 7200 + 180, false, "1d 2h "},
        {86400 + 180 + 4, false, "1d 3m "},
        {90061, false, "1d 1h "},
        {90061, true, "1d 1h 1m 1s "},
        {3 * 86400, true, "3d "},
        {-5, false, "0s"},
        {std::numeric_limits<int64_t>::max(), false, "106751991167300d 15h "},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormatter::FormatTimeString(c.seconds, c.full), c.text) << c.seconds;
    EXPECT_EQ(NumberFormatter::FormatTimeString(59.9, false), "59s ");
    EXPECT_EQ(NumberFormatter::FormatTimeString(std::nan(""), false), "0s");
    // A double too large for int64_t is capped at its maximum, so the text equals that of the last
    // row above.
    EXPECT_EQ(NumberFormatter::FormatTimeString(1e300, false), "106751991167300d 15h ");
}

TEST_F(NumberFormatterTest, NeededSuffixesFollowTheLimits) {
    using S = TimeSuffix;
    // Units come largest first, and zero components are skipped without counting towards the
    // limit. A negative span yields no units, unlike a zero span, which yields seconds.
    const struct {
        TimeSpan span;
        int count;
        S max;
        std::vector<S> expected;
    } cases[] = {
        {TimeSpan(1, 2, 3, 4), 4, S::d, {S::d, S::h, S::m, S::s}},
        {TimeSpan(1, 2, 3, 4), 2, S::d, {S::d, S::h}},
        {TimeSpan(1, 0, 3, 4), 2, S::d, {S::d, S::m}},
        // Units above MaxSuffix are left out; MaxSuffix itself shows its whole total.
        {TimeSpan(1, 2, 3, 4), 4, S::h, {S::h, S::m, S::s}},
        {TimeSpan(1, 0, 3, 0), 2, S::h, {S::h, S::m}},  // 0 h component, 24 h in total
        {TimeSpan(0, 0, 0, 4), 3, S::d, {S::s}},
        {TimeSpan(0, 0, 5, 0), 3, S::d, {S::m}},
        {TimeSpan::Zero, 3, S::d, {S::s}},            // nothing: seconds are listed
        {TimeSpan(0, 0, 0, 59), 3, S::m, {S::s}},    // under a minute: only seconds
        {TimeSpan(1, 2, 3, 4), 0, S::d, {}},
        {TimeSpan(0, 0, 0, -4), 3, S::d, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(c.span, c.count, c.max), c.expected) << c.span.ToString();
}

TEST_F(NumberFormatterTest, SmallHelpers) {
    EXPECT_EQ(NumberFormatter::SecondsToMinutes(119), 1);
    // Division truncates towards zero; rounding down would give -2.
    EXPECT_EQ(NumberFormatter::SecondsToMinutes(-119), -1);
    EXPECT_EQ(NumberFormatter::SecondsToHours(7199), 1);
    EXPECT_TRUE(NumberFormatter::InRange(5, 5, 5));
    EXPECT_TRUE(NumberFormatter::InRange(0, -1, 1));
    EXPECT_FALSE(NumberFormatter::InRange(2, 0, 1));
    EXPECT_FALSE(NumberFormatter::InRange(0, 1, -1));
}

TEST_F(NumberFormatterTest, JsonSerializeKeepsFieldOrderAndSurvivesBadText) {
    EXPECT_EQ(NumberFormatter::JsonSerialize(RewardRow{"gold", 250, true}),
              R"({"name":"gold","amount":250,"claimed":true})");
    // The byte 0xFF is not valid UTF-8. It is replaced by U+FFFD, whose encoding is EF BF BD,
    // instead of making the serializer throw.
    EXPECT_EQ(NumberFormatter::JsonSerialize(RewardRow{"bad\xff", 1, false}),
              "{\"name\":\"bad\xEF\xBF\xBD\",\"amount\":1,\"claimed\":false}");
    EXPECT_EQ(NumberFormatter::JsonSerialize(std::vector<int>{1, 2, 3}), "[1,2,3]");
}
