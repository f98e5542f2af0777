/*
 * Checks DateTime and TimeSpan against known dates, tick counts and text, and checks how WallClock
 * feeds Now, Today and the conversions between UTC and local time. The plain tests build their
 * values from parts, ticks or Unix counts and compare results directly. The DateTimeClock tests
 * set a fixed instant and offset first, then move time with Advance, so midnight and offset
 * changes can be reached exactly. DateTime equality looks at ticks alone, so kind and offset are
 * checked on their own or through the ISO text, which shows them. One tick is 100 ns, or
 * 10,000,000 to the second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/TimeSpan.h"
#include "engine/WallClock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;
using engine::WallClock;

namespace {

// Every test that touches the clock runs against a manual clock and leaves the system clock on.
class DateTimeClock : public ::testing::Test {
protected:
    // At UTC+1 this instant is 00:51 on December 26, so the UTC date and the local date differ
    // from the start. A mix-up of the two shows up as a wrong day, not just a wrong hour.
    void SetUp() override {
        WallClock::SetManual(DateTime(2026, 12, 25, 23, 51, 0, DateTimeKind::Utc), TimeSpan::FromHours(1));
    }
    // The clock is static state shared by the whole process, so a manual time left behind would
    // reach later tests.
    void TearDown() override { WallClock::ResetForTests(); }
};

// A century year needs to divide by 400: 1900 fails both halves and is common, 2000 passes the
// second half and is leap.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Kept apart from DateTime::DaysInMonth so the walk below has its own reference. The month must be
// 1 to 12, as the table is indexed without a check.
int MonthLength(int y, int m) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : lengths[m - 1];
}

}  // namespace

TEST(DateTime, CalendarPartsAndWeekdays) {
    struct Case {
        int y, m, d;
        DayOfWeek weekday;
        int dayOfYear;
    };
    // The years sit where leap rules show: March 1 is day 60 in 1900 and 2100 (31 + 28 + 1), while
    // in 2000 day 60 is still February 29. The first and last rows are the two ends of the range.
    const Case cases[] = {
        {1, 1, 1, DayOfWeek::Monday, 1},
        {1900, 3, 1, DayOfWeek::Thursday, 60},  // 1900 is not a leap year
        {2000, 2, 29, DayOfWeek::Tuesday, 60},  // 2000 is
        {2000, 12, 31, DayOfWeek::Sunday, 366},
        {2024, 12, 31, DayOfWeek::Tuesday, 366},
        {2026, 12, 26, DayOfWeek::Saturday, 360},
        {2100, 3, 1, DayOfWeek::Monday, 60},
        {9999, 12, 31, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        // The time of day is nonzero in all four parts, so Date() has something to strip and
        // TimeOfDay() something to return.
        const DateTime t(c.y, c.m, c.d, 13, 14, 15, 16);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), 13);
        EXPECT_EQ(t.Minute(), 14);
        EXPECT_EQ(t.Second(), 15);
        EXPECT_EQ(t.Millisecond(), 16);
        EXPECT_EQ(t.DayOfWeek(), c.weekday) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t.Date(), DateTime(c.y, c.m, c.d));
        EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 14, 15, 16));
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A millisecond is 10,000 ticks, so .999 leaves 9,999 ticks before the next year would begin.
    // MaxTicks is therefore the last tick of year 9999, not the first one after it.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
}

TEST(DateTime, DayByDayWalkMatchesTheCalendarAcrossLeapYearsAndCenturies) {
    // Each walk covers 2,196 days, about six years. From 1896 and 2096 it passes a century year
    // without a leap day, from 1999 and 2399 one that has it.
    for (int startYear : {1896, 1999, 2096, 2399}) {
        DateTime t(startYear, 1, 1, 12, 0, 0);
        int y = startYear, m = 1, d = 1;
        for (int i = 0; i < 366 * 6; ++i) {
            // ASSERT ends the test at the first wrong day; once the two calendars disagree, the
            // following days would mostly fail as well.
            ASSERT_EQ(t.Year(), y);
            ASSERT_EQ(t.Month(), m);
            ASSERT_EQ(t.Day(), d);
            t = t.AddDays(1);
            // The length is taken for the month being left, before m changes. December 31 gives d
            // = 32, so d returns to 1, m becomes 13, and that in turn resets m to 1 and raises the
            // year.
            if (++d > MonthLength(y, m)) {
                d = 1;
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
        }
    }
}

TEST(DateTime, MonthEndsAndCalendarArithmetic) {
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
    EXPECT_EQ(DateTime(2026, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2027, 1, 1));
    EXPECT_EQ(DateTime(2024, 3, 1).AddHours(-1), DateTime(2024, 2, 29, 23, 0, 0));
    // A day that the target month lacks falls back to that month's last day, and the time of day
    // is kept: January 31 08:00 becomes February 29 08:00.
    EXPECT_EQ(DateTime(2024, 1, 31, 8, 0, 0).AddMonths(1), DateTime(2024, 2, 29, 8, 0, 0));
    EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
    // Thirteen months back from March 2024 is February 2023. The year must be borrowed before the
    // day is cut, since 2023 has 28 days there and 2024 has 29.
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    // A month outside 1 to 12 gives 0 days instead of an error.
    EXPECT_EQ(DateTime::DaysInMonth(2001, 13), 0);
    // Fractional units keep every tick.
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(1.5), DateTime(2026, 1, 2, 12, 0, 0));
    // 0.0001234 s times 10,000,000 is 1,234 ticks, which rounding to whole milliseconds would
    // lose.
    EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(0.0001234).Ticks() - DateTime(2026, 1, 1).Ticks(), 1234);
    EXPECT_EQ(DateTime(2026, 1, 1).AddMinutes(-0.5), DateTime(2025, 12, 31, 23, 59, 30));
}

TEST(DateTime, SubtractionComparisonAndKinds) {
    const DateTime a(2026, 3, 1, 10, 0, 0, DateTimeKind::Utc);
    const DateTime b(2026, 2, 27, 12, 30, 0, DateTimeKind::Utc);
    const TimeSpan span = a - b;
    // February 2026 has 28 days: one day leads from the 27th 12:30 to the 28th 12:30, and 21 h 30
    // min more to March 1 10:00.
    EXPECT_EQ(span, TimeSpan(1, 21, 30, 0));
    EXPECT_EQ(b - a, -span);
    EXPECT_EQ(b + span, a);
    EXPECT_EQ(a - span, b);
    EXPECT_LT(b, a);
    EXPECT_GT(a, b);
    // Comparison looks at the ticks only, as the game's code expects.
    EXPECT_EQ(DateTime(2026, 1, 1, DateTimeKind::Utc), DateTime(2026, 1, 1, DateTimeKind::Unspecified));
    // SpecifyKind hands back a changed value; the next line shows that its argument keeps its own
    // kind.
    EXPECT_EQ(DateTime::SpecifyKind(a, DateTimeKind::Unspecified).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(a.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(a.AddDays(1).Kind(), DateTimeKind::Utc);
}

// Results beyond either end of the range stop at MinValue or MaxValue, and constructor arguments
// out of range are cut to the nearest valid part with a logged warning.
TEST(DateTime, RangeLimitsClampAndBadArgumentsAreDefined) {
    EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddSeconds(-1), DateTime::MinValue);
    // The plain 64-bit sum would overflow here, so the limit has to be applied without relying on
    // that sum.
    EXPECT_EQ(DateTime::MaxValue.AddTicks(std::numeric_limits<int64_t>::max()), DateTime::MaxValue);
    // Subtracting cannot simply negate the span and add it: the lowest int64 value has no positive
    // counterpart. The result still has to end at the upper limit.
    EXPECT_EQ(DateTime::MinValue.Subtract(TimeSpan::MinValue), DateTime::MaxValue);
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(1e300), DateTime::MaxValue);
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(-std::numeric_limits<double>::infinity()), DateTime::MinValue);
    // NaN counts as adding nothing, whereas an infinity runs to the limit on its side.
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(std::nan("")), DateTime(2026, 1, 1));
    // Passing the last month gives MaxValue, the final tick of the range, and not December 1 or
    // December 31 at midnight.
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue);
    // Turning this many years into months would overflow an int, so it also guards that step.
    EXPECT_EQ(DateTime(2026, 1, 1).AddYears(std::numeric_limits<int>::min()), DateTime::MinValue);
    EXPECT_EQ(DateTime(int64_t{-5}).Ticks(), 0);

    // The capture has to exist before the invalid date is built, because the warning is logged
    // during construction.
    engine::LogCapture log;
    EXPECT_FALSE(DateTime::IsValid(2023, 2, 29));
    // The parts are cut one by one: day 29 to 28, hour 25 to 23, minute 61 to 59, and the valid
    // second 0 stays.
    const DateTime clamped(2023, 2, 29, 25, 61, 0);
    EXPECT_EQ(clamped, DateTime(2023, 2, 28, 23, 59, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "invalid date"));
}

TEST(DateTime, UnixTime) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime::UnixEpoch);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    // 1,798,246,260 is 20,813 whole days of 86,400 s plus 3,060 s, which is 51 minutes past
    // midnight UTC.
    const DateTime t = DateTime::FromUnixSeconds(1798246260);
    EXPECT_EQ(t.ToIsoString(), "2026-12-26T00:51:00.0000000Z");
    EXPECT_EQ(t.ToUnixSeconds(), 1798246260);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1798246260123).ToUnixMilliseconds(), 1798246260123);
    // Before 1970 the count rounds toward the past.
    EXPECT_EQ(DateTime::UnixEpoch.AddTicks(-1).ToUnixSeconds(), -1);
    // Seconds this large overflow int64 when scaled to ticks, so the limit must apply before a
    // wrapped product can land on some ordinary date.
    EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::max()).Year(), 9999);
    EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::min()), DateTime::MinValue);
    // A Local value counts by its offset.
    EXPECT_EQ(DateTime::FromLocalTicks(DateTime(1970, 1, 1, 1, 0, 0).Ticks(), TimeSpan::FromHours(1)).ToUnixSeconds(),
              0);
}

TEST(DateTime, IsoTextRoundTripsEveryKind) {
    const DateTime utc(2026, 12, 26, 0, 51, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToIsoString(), "2026-12-26T00:51:00.0000000Z");
    // The fraction has seven digits, one per tick place, so 1,234,567 ticks read as .1234567. An
    // Unspecified value has no suffix after it.
    const DateTime unspecified = DateTime(2026, 12, 26, 0, 51, 0).AddTicks(1234567);
    EXPECT_EQ(unspecified.ToIsoString(), "2026-12-26T00:51:00.1234567");
    // The +01:00 in the text is the offset passed in here; no manual clock is set in this test.
    const DateTime local = DateTime::FromLocalTicks(DateTime(2026, 12, 26, 0, 51, 0).Ticks(), TimeSpan::FromHours(1));
    EXPECT_EQ(local.ToIsoString(), "2026-12-26T00:51:00.0000000+01:00");
    // Hours and minutes both carry the sign: -9 h and -30 min make -9:30, while -9 with +30 would
    // make -8:30.
    const DateTime west = DateTime::FromLocalTicks(DateTime(2026, 1, 2).Ticks(), TimeSpan(-9, -30, 0));
    EXPECT_EQ(west.ToIsoString(), "2026-01-02T00:00:00.0000000-09:30");
    EXPECT_EQ(DateTime::MinValue.ToIsoString(), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(DateTime::MaxValue.ToIsoString(), "9999-12-31T23:59:59.9999999");
    // ToString puts the month first and drops both the fraction and the kind, so it cannot stand
    // in for the ISO text in a round trip.
    EXPECT_EQ(DateTime(2026, 12, 26, 0, 51, 7).ToString(), "12/26/2026 00:51:07");

    // The two Local values are left out because text with an offset is read back in the clock's
    // own offset, which is not fixed here. The next test covers them under the manual clock.
    for (const DateTime& t : {utc, unspecified, DateTime::MinValue, DateTime::MaxValue}) {
        DateTime back;
        ASSERT_TRUE(DateTime::TryParseIso(t.ToIsoString(), back)) << t.ToIsoString();
        EXPECT_EQ(back.Ticks(), t.Ticks());
        EXPECT_EQ(back.Kind(), t.Kind());
    }
}

TEST_F(DateTimeClock, IsoTextWithAnOffsetNamesAnInstantGivenAsLocalTime) {
    // The manual clock is at UTC+1.
    DateTime t;
    ASSERT_TRUE(DateTime::TryParseIso("2026-12-26T00:51:00.0000000+01:00", t));
    EXPECT_EQ(t.Kind(), DateTimeKind::Local);
    EXPECT_EQ(t.ToIsoString(), "2026-12-26T00:51:00.0000000+01:00");
    // 18:51 at -05:00 is 23:51 UTC, which the clock's +1 hour turns into 00:51 the next day. The
    // instant is kept, the offset in the text is not.
    ASSERT_TRUE(DateTime::TryParseIso("2026-12-25T18:51:00-05:00", t));
    EXPECT_EQ(t.ToIsoString(), "2026-12-26T00:51:00.0000000+01:00");
    EXPECT_EQ(t.ToUniversalTime().ToIsoString(), "2026-12-25T23:51:00.0000000Z");
    // Today's local value survives a round trip exactly.
    const DateTime now = DateTime::Now();
    ASSERT_TRUE(DateTime::TryParseIso(now.ToIsoString(), t));
    EXPECT_EQ(t.Ticks(), now.Ticks());
    // Equal ticks do not prove an equal offset, so it is compared separately.
    EXPECT_EQ(t.UtcOffset(), now.UtcOffset());
}

TEST(DateTime, IsoParserForms) {
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // Digits past the seventh are rounded: .123456789 is 1,234,567.89 ticks and becomes 1,234,568.
    // In the last row .99999999 rounds up to a full second, which carries through the minute, hour
    // and day from February 29 into March 1.
    const Case good[] = {
        {"2026-12-26", DateTime(2026, 12, 26), DateTimeKind::Unspecified},
        {" 2026-12-26T00:51 ", DateTime(2026, 12, 26, 0, 51, 0), DateTimeKind::Unspecified},
        {"2026-12-26 00:51:09", DateTime(2026, 12, 26, 0, 51, 9), DateTimeKind::Unspecified},
        {"2026-12-26T00:51:09.5Z", DateTime(2026, 12, 26, 0, 51, 9, 500), DateTimeKind::Utc},
        {"2026-12-26t00:51:09,25z", DateTime(2026, 12, 26, 0, 51, 9, 250), DateTimeKind::Utc},
        {"2026-12-26T00:51:09.123456789Z", DateTime(2026, 12, 26, 0, 51, 9).AddTicks(1234568), DateTimeKind::Utc},
        {"2024-02-29T23:59:59.99999999Z", DateTime(2024, 3, 1), DateTimeKind::Utc},
    };
    for (const auto& c : good) {
        DateTime t;
        ASSERT_TRUE(DateTime::TryParseIso(c.text, t)) << c.text;
        EXPECT_EQ(t.Ticks(), c.expected.Ticks()) << c.text;
        EXPECT_EQ(t.Kind(), c.kind) << c.text;
    }
    // Where arithmetic clamps, the parser refuses. The first-instant row would be one hour before
    // tick 0, and the last row rounds up past MaxTicks, though the same fraction is accepted in
    // 2024.
    const char* bad[] = {"",
                         "2026",
                         "2026-12",
                         "26-12-2026",
                         "2026-13-01",
                         "2023-02-29",
                         "2026-12-26T",
                         "2026-12-26T24:00:00",
                         "2026-12-26T12:60",
                         "2026-12-26T12:00:60",
                         "2026-12-26T12:00:00.",
                         "2026-12-26T12:00:00+15:00",
                         "2026-12-26T12:00:00+01:60",
                         "2026-12-26T12:00:00+1",
                         "2026-12-26T12:00:00Z junk",
                         "2026-12-26X12:00",
                         "0001-01-01T00:00:00+01:00",  // before the first instant
                         "9999-12-31T23:59:59.99999999"};
    for (const char* text : bad) {
        // Starts from a date other than the default, so the check below proves that a failed parse
        // resets the output.
        DateTime t = DateTime(2020, 1, 1);
        EXPECT_FALSE(DateTime::TryParseIso(text, t)) << text;
        EXPECT_EQ(t, DateTime()) << text;
    }
}

TEST_F(DateTimeClock, ManualClockDrivesNowAndConversions) {
    EXPECT_TRUE(WallClock::IsManual());
    EXPECT_EQ(DateTime::UtcNow().ToIsoString(), "2026-12-25T23:51:00.0000000Z");
    EXPECT_EQ(DateTime::Now().ToIsoString(), "2026-12-26T00:51:00.0000000+01:00");
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today().ToIsoString(), "2026-12-26T00:00:00.0000000+01:00");

    // 23:51 plus 90 minutes is 01:21 UTC on the 26th, and 02:21 local.
    WallClock::Advance(TimeSpan::FromMinutes(90));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 12, 26, 1, 21, 0));
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 26, 2, 21, 0));

    // The manual offset is one fixed value for all dates, so a June date moves by the same hour as
    // the December clock.
    const DateTime utc(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToLocalTime().ToIsoString(), "2026-06-01T13:00:00.0000000+01:00");
    EXPECT_EQ(utc.ToLocalTime().ToUniversalTime().ToIsoString(), "2026-06-01T12:00:00.0000000Z");
    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime.
    EXPECT_EQ(DateTime(2026, 6, 1, 12, 0, 0).ToUniversalTime(), DateTime(2026, 6, 1, 11, 0, 0));
    EXPECT_EQ(DateTime(2026, 6, 1, 12, 0, 0).ToLocalTime(), DateTime(2026, 6, 1, 13, 0, 0));
    // A value built as Local without an offset takes the clock's current one.
    EXPECT_EQ(DateTime(2026, 6, 1, 12, 0, 0, DateTimeKind::Local).UtcOffset(), TimeSpan::FromHours(1));

    // Changes the offset but not the instant: 01:21 UTC less 3 h 30 min is 21:51 on the day
    // before.
    WallClock::SetManualLocalOffset(TimeSpan(-3, -30, 0));
    EXPECT_EQ(DateTime::Now().ToIsoString(), "2026-12-25T21:51:00.0000000-03:30");
}

TEST_F(DateTimeClock, MidnightCrossingChangesToday) {
    // One hour ahead of UTC this is 23:59:30 local, so 29 seconds stay within the day and the 30th
    // reaches midnight.
    WallClock::SetManual(DateTime(2026, 12, 31, 22, 59, 30, DateTimeKind::Utc), TimeSpan::FromHours(1));
    const DateTime before = DateTime::Today();
    EXPECT_EQ(before, DateTime(2026, 12, 31));
    WallClock::Advance(TimeSpan::FromSeconds(29));
    EXPECT_EQ(DateTime::Today(), before);
    WallClock::Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(DateTime::Today(), DateTime(2027, 1, 1));
    EXPECT_EQ(DateTime::Today() - before, TimeSpan::FromDays(1));
    // The UTC date is still the old one.
    EXPECT_EQ(DateTime::UtcNow().Date(), DateTime(2026, 12, 31));
    // Going back crosses again.
    WallClock::Advance(TimeSpan::FromSeconds(-1));
    EXPECT_EQ(DateTime::Today(), before);
}

TEST_F(DateTimeClock, SystemClockIsBackAfterUseSystem) {
    // Moves the manual clock back to 1972, so the year check below fails if any of the manual time
    // survives UseSystem.
    WallClock::Advance(TimeSpan::FromDays(-20000));
    WallClock::UseSystem();
    EXPECT_FALSE(WallClock::IsManual());
    WallClock::Advance(TimeSpan::FromDays(1000));  // ignored on the system clock
    const DateTime now = DateTime::UtcNow();
    EXPECT_GE(now.Year(), 2024);
    EXPECT_LT(now.Year(), 2200);
    // Local time is UTC moved by whole minutes of at most 14 hours.
    const DateTime local = DateTime::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // The absolute value lets one bound serve offsets on both sides of UTC.
    EXPECT_LE(std::llabs(local.UtcOffset().Ticks()), 14 * TimeSpan::TicksPerHour);
    EXPECT_EQ(local.UtcOffset().Ticks() % TimeSpan::TicksPerMinute, 0);
    // The two readings are taken at different moments, so they may differ a little; ten seconds
    // leaves room for a slow machine.
    EXPECT_LE(std::llabs((local.ToUniversalTime() - now).Ticks()), 10 * TimeSpan::TicksPerSecond);
}

TEST(TimeSpan, ComponentsCarryTheSignAndTotalsAreWhole) {
    const TimeSpan t(2, 5, 3, 4, 250);
    EXPECT_EQ(t.Days(), 2);
    EXPECT_EQ(t.Hours(), 5);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 250);
    // Two days and five hours are 53 hours; the 3 minutes and 4.25 seconds add their fractions of
    // an hour.
    EXPECT_DOUBLE_EQ(t.TotalHours(), 53.0 + 3.0 / 60 + 4.25 / 3600);

    // -90.5 minutes splits into -1 h, -30 min and -30 s. All nonzero parts share the sign, so
    // adding them up gives the span again.
    const TimeSpan n = -TimeSpan::FromMinutes(90.5);
    EXPECT_EQ(n.Days(), 0);
    EXPECT_EQ(n.Hours(), -1);
    EXPECT_EQ(n.Minutes(), -30);
    EXPECT_EQ(n.Seconds(), -30);
    EXPECT_DOUBLE_EQ(n.TotalMinutes(), -90.5);
    EXPECT_EQ(n.Duration(), TimeSpan::FromSeconds(5430));
    EXPECT_LT(n, TimeSpan::Zero);
    EXPECT_EQ(n + n.Duration(), TimeSpan::Zero);

    // 26 hours carry into one day and two hours. The day part and the fraction appear when they
    // are not zero, as the next lines show by leaving them out.
    EXPECT_EQ(TimeSpan(26, 3, 4).ToString(), "1.02:03:04");
    EXPECT_EQ(TimeSpan::FromSeconds(4.5).ToString(), "00:00:04.5000000");
    EXPECT_EQ(n.ToString(), "-01:30:30");
    // The magnitude of this value does not fit in int64, so the text cannot be made by negating
    // the ticks first.
    EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
}

TEST(TimeSpan, DoubleFactoriesAndArithmeticAreGuarded) {
    struct Case {
        double value;
        // A pointer to the factory lets one loop run all units; each one used here must keep the
        // signature of a single double.
        TimeSpan (*make)(double);
        int64_t ticks;
    };
    // 1.5 days are 1.5 times 864,000,000,000 ticks. The two tiny values are 1.5 ticks either side
    // of zero and lose the half. The last row is 1e16 ms, or 1e20 ticks, beyond the int64 limit of
    // about 9.2e18.
    const Case cases[] = {
        {1.5, TimeSpan::FromDays, 1'296'000'000'000},
        {0.25, TimeSpan::FromHours, 9'000'000'000},
        {-2.5, TimeSpan::FromMinutes, -1'500'000'000},
        {0.00000015, TimeSpan::FromSeconds, 1},  // truncated toward zero
        {-0.00000015, TimeSpan::FromSeconds, -1},
        {1.5, TimeSpan::FromMilliseconds, 15'000},
        {std::nan(""), TimeSpan::FromDays, 0},
        {std::numeric_limits<double>::infinity(), TimeSpan::FromSeconds, std::numeric_limits<int64_t>::max()},
        {-1e300, TimeSpan::FromHours, std::numeric_limits<int64_t>::min()},
        {1e7 * 1e9, TimeSpan::FromMilliseconds, std::numeric_limits<int64_t>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.make(c.value).Ticks(), c.ticks) << c.value;

    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
    // The true result is one tick above MaxValue, so negation stops there instead of wrapping back
    // to MinValue.
    EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue.Duration(), TimeSpan::MaxValue);
    // The range ends near 10.7 million days, and the largest int is far more, whether counted as
    // days or, below, as hours.
    EXPECT_EQ(TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan(0, std::numeric_limits<int>::max(), 0, 0), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::FromHours(1) * 2.5, TimeSpan::FromMinutes(150));
    // Division goes through double: a positive span over zero is infinite and clamps, while zero
    // over zero is NaN and gives Zero.
    EXPECT_EQ(TimeSpan::FromHours(1) / 0.0, TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::Zero / 0.0, TimeSpan::Zero);  // NaN
    TimeSpan sum;
    sum += TimeSpan::FromSeconds(90);
    sum -= TimeSpan::FromSeconds(30);
    EXPECT_EQ(sum, TimeSpan::FromMinutes(1));
}
