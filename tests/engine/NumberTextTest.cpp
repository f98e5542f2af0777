/*
 * Pins down the exact text NumberText writes for doubles, floats and integers, and which texts it
 * reads back. Most tests walk a table of values, sometimes formats, and expected texts, and stream
 * the row on failure so that it can be found. The C++ type of the argument picks the overload, and
 * one number can come out differently as a float, a double or an integer, so the tables store
 * values in the type under test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/NumberText.h"

namespace NumberText = engine::NumberText;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct DoubleCase {
    double value;
    const char* text;
};

// The member has to be a float: held in a double, 0.1f would reach the double overload and print
// as 0.10000000149011612.
struct FloatCase {
    float value;
    const char* text;
};

struct FormatCase {
    double value;
    const char* format;
    const char* text;
};

struct IntFormatCase {
    int64_t value;
    const char* format;
    const char* text;
};

}  // namespace

// Shortest means the fewest digits that read back to the same double, so 0.1 + 0.2 needs 17. That
// count also decides the notation: 9007199254740992 needs all its 16 digits and stays plain, while
// 1e15 also has 16 integer digits but needs only one, so the limit of 15 applies.
TEST(NumberText, DoubleToStringIsShortestRoundTripWithGeneralNotation) {
    const DoubleCase cases[] = {
        {0.1, "0.1"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {3.0, "3"},
        {-60.0, "-60"},
        {100.0, "100"},
        {1234.5678, "1234.5678"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        // Plain up to 15 integer digits (or as many as the shortest form has), then scientific.
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1e16, "1E+16"},
        {9007199254740992.0, "9007199254740992"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {1e100, "1E+100"},
        {DBL_MAX, "1.7976931348623157E+308"},
        // Plain down to 1e-4, then scientific with at least two exponent digits.
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {1e-5, "1E-05"},
        {1.5e-5, "1.5E-05"},
        {-2.5e-10, "-2.5E-10"},
        {5e-324, "5E-324"},
        {0.0, "0"},
        {-0.0, "-0"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::ToString(c.value), c.text) << c.text;
}

// The plain limit is 7 integer digits here, stretched in the same way: 16777216 needs its 8 digits
// and stays plain, while 1e7f needs one and becomes 1E+07.
TEST(NumberText, FloatToStringUsesTheFloatShortestForm) {
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {4.99f, "4.99"},
        {19.99f, "19.99"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {1e7f, "1E+07"},
        {1.5e7f, "1.5E+07"},
        {FLT_MAX, "3.4028235E+38"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::ToString(c.value), c.text) << c.text;
}

TEST(NumberText, IntegerToString) {
    EXPECT_EQ(NumberText::ToString(int32_t{0}), "0");
    EXPECT_EQ(NumberText::ToString(int32_t{-42}), "-42");
    EXPECT_EQ(NumberText::ToString(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(NumberText::ToString(std::numeric_limits<int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(NumberText::ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

// Raw bits, rather than numbers from a range, spread the values over all exponents. The fixed seed
// repeats the same patterns in each run.
TEST(NumberText, EveryDoubleAndFloatTextReadsBackToTheSameBits) {
    std::mt19937_64 bits(12345);
    for (int i = 0; i < 20000; ++i) {
        const double d = std::bit_cast<double>(bits());
        // A NaN's payload is not in its text, so its bits cannot come back. The continue also
        // skips the float half of this round.
        if (std::isnan(d)) continue;
        double back = 0;
        ASSERT_TRUE(NumberText::TryParse(NumberText::ToString(d), back)) << NumberText::ToString(d);
        // Bits are compared because == would accept 0 for -0.
        ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(d)) << NumberText::ToString(d);

        const float f = std::bit_cast<float>(static_cast<uint32_t>(bits()));
        if (std::isnan(f)) continue;
        float backF = 0;
        ASSERT_TRUE(NumberText::TryParse(NumberText::ToString(f), backF)) << NumberText::ToString(f);
        ASSERT_EQ(std::bit_cast<uint32_t>(backF), std::bit_cast<uint32_t>(f)) << NumberText::ToString(f);
    }
}

// Blanks around the number, a leading plus and a bare point on either side of the digits are
// accepted. A magnitude out of range still succeeds: 1e400 gives infinity and 1e-400 gives zero.
TEST(NumberText, TryParseDoubleAcceptsInvariantNumbers) {
    const DoubleCase cases[] = {
        {0.5, "0.5"},      {0.5, " .5 "},          {5.0, "5."},      {-2.5e-3, "-2.5E-3"},
        {1e5, "1e5"},      {1e5, "+1e+05"},        {12.0, "\t12\n"}, {-0.0, "-0"},
        {1e308, "1e308"},  {kInf, "1e400"},        {-kInf, "-1e400"}, {0.0, "1e-400"},
        {kInf, "Infinity"}, {-kInf, "-infinity"},  {0.1, "0.1000000000000000055511151231257827"},
    };
    for (const auto& c : cases) {
        // Starts at a value no row expects, which exposes a parse that returns true without
        // writing its result.
        double value = 123;
        ASSERT_TRUE(NumberText::TryParse(c.text, value)) << c.text;
        EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(c.value)) << c.text;
    }
    double nan = 0;
    EXPECT_TRUE(NumberText::TryParse("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
}

// A text is taken whole or not at all, so 12abc does not give 12. A failed parse also overwrites
// its output with zero, which the starting value of 7 makes visible.
TEST(NumberText, TryParseRejectsPartialAndForeignTexts) {
    const char* bad[] = {"", "   ", "-", "+", ".", "1,5", "1 000", "1.2.3", "12abc", "e5", "1e", "1e+",
                         "0x10", "inf", "nan(1)", "--1", "+-1", "1_000", "١٢"};
    for (const char* text : bad) {
        double d = 7;
        EXPECT_FALSE(NumberText::TryParse(text, d)) << text;
        EXPECT_EQ(d, 0.0) << text;
        float f = 7;
        EXPECT_FALSE(NumberText::TryParse(text, f)) << text;
        int64_t i = 7;
        EXPECT_FALSE(NumberText::TryParse(text, i)) << text;
        EXPECT_EQ(i, 0) << text;
    }
}

TEST(NumberText, TryParseFloatRoundsOnceFromTheText) {
    // Rounding through double first would give the neighbouring float for this text.
    float f = 0;
    // Floats just above 1 lie 2^-23 apart, so the midpoint is 1.000000059604644775390625, and this
    // text exceeds it by 1e-29. A double cannot hold that excess: it would land on the midpoint,
    // and the tie would go to the even neighbour, 1.
    ASSERT_TRUE(NumberText::TryParse("1.00000005960464477539062500001", f));
    EXPECT_EQ(f, std::nextafter(1.0f, 2.0f));
    ASSERT_TRUE(NumberText::TryParse("1e39", f));
    EXPECT_EQ(f, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(NumberText::TryParse("0.1", f));
    EXPECT_EQ(f, 0.1f);
}

// For integers, unlike floating types, out of range is a failure, and it leaves 0 rather than the
// nearest limit. A point or exponent is refused even when the value is whole, as in 1.0 and 1e3.
TEST(NumberText, TryParseIntegersWithinRangeOnly) {
    struct Case {
        const char* text;
        bool ok32;
        int32_t value32;
        bool ok64;
        int64_t value64;
    };
    const Case cases[] = {
        {"0", true, 0, true, 0},
        {" +17 ", true, 17, true, 17},
        {"-0042", true, -42, true, -42},
        {"2147483647", true, 2147483647, true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int32_t>::min(), true, -2147483648LL},
        {"2147483648", false, 0, true, 2147483648LL},
        {"-2147483649", false, 0, true, -2147483649LL},
        {"9223372036854775807", false, 0, true, std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", false, 0, true, std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", false, 0, false, 0},
        {"-9223372036854775809", false, 0, false, 0},
        {"99999999999999999999999", false, 0, false, 0},
        {"1.0", false, 0, false, 0},
        {"1e3", false, 0, false, 0},
        {"12 3", false, 0, false, 0},
    };
    for (const auto& c : cases) {
        int32_t v32 = 99;
        EXPECT_EQ(NumberText::TryParse(c.text, v32), c.ok32) << c.text;
        EXPECT_EQ(v32, c.value32) << c.text;
        int64_t v64 = 99;
        EXPECT_EQ(NumberText::TryParse(c.text, v64), c.ok64) << c.text;
        EXPECT_EQ(v64, c.value64) << c.text;
    }
}

// Without a precision, E writes 6 decimals and F and P write 2. Rounding can carry into a new
// digit: 9.96 under E1 becomes 10.0, written as 1.0E+001. Ties to even send 1234.5 down to 1234
// but -1234567.5 to -1,234,568.
TEST(NumberText, StandardFormatsOfDoubles) {
    const FormatCase cases[] = {
        // Scientific: mantissa decimals as given, exponent of at least three digits.
        {12345, "E1", "1.2E+004"},
        {12345, "e2", "1.23e+004"},
        {0.000123, "E1", "1.2E-004"},
        {-1.5, "E", "-1.500000E+000"},
        {0, "E1", "0.0E+000"},
        {9.96, "E1", "1.0E+001"},
        {12345, "E0", "1E+004"},
        // Fixed and number: the exact binary value rounded, ties to even.
        {1.5, "F2", "1.50"},
        {2.675, "F2", "2.67"},  // 2.67499999...
        {0.125, "F2", "0.12"},  // an exact tie
        {0.375, "F2", "0.38"},
        {1234.5, "F0", "1234"},
        {-0.001, "F2", "-0.00"},
        {1e20, "F1", "100000000000000000000.0"},
        {3.14159, "F", "3.14"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234567.5, "N0", "-1,234,568"},
        {999.5, "N0", "1,000"},
        {12.5, "N1", "12.5"},
        {0.5, "P1", "50.0 %"},
        {-0.1234, "P", "-12.34 %"},
        // General and round-trip.
        {1.2345678, "G3", "1.23"},
        {123456, "G3", "1.23E+05"},
        {0.1, "G", "0.1"},
        {1e16, "R", "1E+16"},
        {1e16, "g", "1e+16"},
        // Integer format on whole values.
        {12, "D4", "0012"},
        {-7, "D2", "-07"},
        // Unsupported for the value: the plain text.
        {12.5, "D4", "12.5"},
        {255, "X", "255"},
        {kNaN, "F2", "NaN"},
        {-kInf, "E1", "-Infinity"},
        {kInf, "0.##", "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::Format(c.value, c.format), c.text) << c.value << " " << c.format;
}

// There are two roundings: to 15 significant digits, then to the decimals shown, with ties away
// from zero. So 0.125 gives 0.13 here but 0.12 under F2. A # leaves out a zero that carries no
// value, which turns 999.999 into 1000 and 0 into an empty text. A second section takes negatives
// without their sign: -5 under 0;(0) is (5).
TEST(NumberText, CustomFormatsRoundShownDigitsHalfAwayFromZero) {
    const FormatCase cases[] = {
        {1.5, "0.##", "1.5"},
        {2, "0.##", "2"},
        {12.345, "0.##", "12.35"},  // 15 digits first: 12.3450000000000
        {0.125, "0.##", "0.13"},
        {-0.125, "0.##", "-0.13"},
        {5.62, "0.##", "5.62"},
        {999.999, "0.##", "1000"},
        {0.004, "0.##", "0"},
        {-0.004, "0.##", "-0"},
        {1.05, "0.#", "1.1"},
        {0.07, "0.#", "0.1"},
        {7, "0.#", "7"},
        {0, "##0", "0"},
        {5, "##0", "5"},
        {999, "##0", "999"},
        {12345, "##0", "12345"},
        {12345, "# ##0", "12 345"},
        {1234, "# ##0", "1 234"},
        {999999, "# ##0", "999 999"},
        {1000000, "# ##0", "1000 000"},  // the blank is a literal, not a group separator
        {0, "#", ""},
        {42, "00000", "00042"},
        {3.14159, "0.000", "3.142"},
        {0.5, "#.##", ".5"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1234567, "#,#", "1,234,567"},
        {1234567, "#,##0,", "1,235"},  // a comma before the point divides by 1000
        {0.256, "0%", "26%"},
        {1234.5, "0.0E+00", "1.2E+03"},
        {0.00015, "0.0e0", "1.5e-4"},
        {5, "'Lv' 0", "Lv 5"},
        {5, "\\#0", "#5"},
        {-5, "0;(0)", "(5)"},
        {5, "0;(0)", "5"},
        {0, "0;(0);zero", "zero"},
        {-0.001, "0.0;neg;zero", "zero"},  // rounds to zero: the zero section
        {1.5, "x0.0y", "x1.5y"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::Format(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(NumberText, CustomFormatsOfFloatsUseSevenDigits) {
    // 1.005f is 1.00499999523..., seven digits give 1.005000, which then rounds up.
    EXPECT_EQ(NumberText::Format(1.005f, "0.00"), "1.01");
    EXPECT_EQ(NumberText::Format(0.1f, "0.##########"), "0.1");
    // Widened to double, the number keeps its float error: 15 digits give 0.100000001490116, and
    // ten decimals of that round to 0.1000000015.
    EXPECT_EQ(NumberText::Format(static_cast<double>(0.1f), "0.##########"), "0.1000000015");
    EXPECT_EQ(NumberText::Format(4.99f, "F2"), "4.99");
}

// D pads the digits without counting the sign, so -5 under D3 is -005. X writes the two's
// complement bits at the width of the argument's type: -1 gives sixteen digits from int64_t but
// eight from int32_t.
TEST(NumberText, IntegerFormats) {
    const IntFormatCase cases[] = {
        {5, "D2", "05"},
        {123, "D2", "123"},
        {-5, "D3", "-005"},
        {0, "D", "0"},
        {std::numeric_limits<int64_t>::min(), "D", "-9223372036854775808"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFFFFFFFFFF"},
        {12345, "E1", "1.2E+004"},
        {12350, "E2", "1.24E+004"},  // integers round half away from zero
        {12345, "G2", "1.2E+04"},
        {12345, "G", "12345"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "N", "-1,234,567.00"},
        {42, "F1", "42.0"},
        {12345, "# ##0", "12 345"},
        {-12345, "#,##0", "-12,345"},
        {0, "0.00", "0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::Format(c.value, c.format), c.text) << c.value << " " << c.format;
    EXPECT_EQ(NumberText::Format(int32_t{-1}, "X"), "FFFFFFFF");
    EXPECT_EQ(NumberText::Format(int32_t{7}, "D2"), "07");
}

// The sizes are exact. A precision clamped to 1000 gives 1 + 1 + 1000 characters, and DBL_MAX has
// 309 integer digits with 102 commas between the groups, 411 in all.
TEST(NumberText, HostileFormatsStayBounded) {
    // Clamped precision, unterminated quotes and escapes, many sections: no crash, bounded text.
    EXPECT_EQ(NumberText::Format(1.5, "F99999999999").size(), 1002u);
    EXPECT_EQ(NumberText::Format(1.5, "'open"), "open");
    EXPECT_EQ(NumberText::Format(1.5, "0\\"), "2");
    EXPECT_EQ(NumberText::Format(-1.5, ";;;"), "-");  // no placeholder: only the sign
    EXPECT_EQ(NumberText::Format(DBL_MAX, "#,##0").size(), 411u);
    // ToString gives 5E-324 for this value, but a custom format starts from 15 digits,
    // 4.94065645841247E-324, and rounds those to 4.9.
    EXPECT_EQ(NumberText::Format(5e-324, "0.0E+0"), "4.9E-324");
    // The length is passed because the literal holds a zero character after the first 0, where a
    // string built from the pointer alone would end. The result shows none of the decimals behind
    // it.
    EXPECT_EQ(NumberText::Format(1.0, std::string("0\0.00", 5)), "1");
}
