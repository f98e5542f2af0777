/*
 * Converts between a single tick count and calendar dates, and builds arithmetic, time zone
 * conversion, Unix time and text forms on that. Calendar parts become ticks through DateToDays,
 * and DaysToDate reverses it for the getters and formatters. Arithmetic results pass through
 * WithTicks, which clamps them to the range and looks up a fresh offset for Local values. Offsets
 * and the current time come from WallClock, so Local results depend on what it reports at the time
 * of the call.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/WallClock.h"

namespace engine {
namespace {

// Entry m counts the days before month m + 1, so table[month - 1] is where a month starts and
// table[month] - table[month - 1] is its length: February in the leap table has 60 - 31 = 29 days.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// 400 years hold 97 leap days, so 400 * 365 + 97 = 146097. A century that ends without a leap day
// holds 24, and a four-year group holds one.
constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kDaysPer100Years = 36524;
constexpr int64_t kDaysPer4Years = 1461;
constexpr int64_t kDaysPerYear = 365;
constexpr int64_t kMaxOffsetTicks = 14 * TimeSpan::TicksPerHour;

int64_t ClampTicks(int64_t ticks) { return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks); }

// Built-in division truncates toward zero; this rounds down for negative values too, so -1 / 10
// gives -1 and not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// A sum can only overflow when both operands have the same sign, so the sign of b tells which end
// was passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
}

// Limits the offset to 14 hours either way, then drops part minutes toward zero: -01:00:30 becomes
// -01:00. ToIsoString prints whole minutes, so its text matches the stored offset.
TimeSpan NormalizeOffset(TimeSpan offset) {
    int64_t ticks = std::clamp(offset.Ticks(), -kMaxOffsetTicks, kMaxOffsetTicks);
    ticks -= ticks % TimeSpan::TicksPerMinute;
    return TimeSpan(ticks);
}

const int* DaysToMonth(int year) { return DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365; }

// Days from 0001-01-01 to the given (valid) date.
int64_t DateToDays(int year, int month, int day) {
    // Whole years before this one count 365 days each, plus the leap days among them. For
    // 2024-03-01, y is 2023: 738395 + 505 - 20 + 5 = 738885, and 60 days of January and February
    // make 738945.
    const int64_t y = year - 1;
    return y * kDaysPerYear + y / 4 - y / 100 + y / 400 + DaysToMonth(year)[month - 1] + day - 1;
}

struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// Inverse of DateToDays: peels off whole 400-year, 100-year, 4-year and 1-year spans in that
// order, leaving the zero-based day of the year in n. The count must not be negative.
DateParts DaysToDate(int64_t days) {
    int64_t n = days;
    const int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    // The last century of a cycle is one day longer than the other three, so day 146096 divides to
    // 4. Taking 3 instead leaves 36524 days, then 24 four-year groups, then 1460 days; the same
    // cut on y1 leaves 365, which is 0400-12-31.
    int64_t y100 = n / kDaysPer100Years;
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    const int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int64_t y1 = n / kDaysPerYear;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * kDaysPerYear;

    DateParts p{};
    p.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    p.dayOfYear = static_cast<int>(n) + 1;
    const int* table = DaysToMonth(p.year);
    int month = 1;
    while (month < 12 && n >= table[month]) ++month;
    p.month = month;
    p.day = static_cast<int>(n - table[month - 1]) + 1;
    return p;
}

DateParts PartsOf(int64_t ticks) { return DaysToDate(ticks / TimeSpan::TicksPerDay); }

// Pads on the left but does not cut, so a value wider than width is written whole. Pass
// non-negative values: a minus sign would land after the zeros.
void AppendPadded(std::string& text, int64_t value, int width) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (int pad = width - static_cast<int>(r.ptr - buffer); pad > 0; --pad) text += '0';
    text.append(buffer, r.ptr);
}

// Ticks for valid-or-not parts: each part is clamped into its valid range first.
int64_t PartsToTicks(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (!DateTime::IsValid(year, month, day, hour, minute, second, millisecond)) {
        std::string message = "DateTime: invalid date or time ";
        message += NumberText::ToString(year) + "-" + NumberText::ToString(month) + "-" + NumberText::ToString(day) +
                   " " + NumberText::ToString(hour) + ":" + NumberText::ToString(minute) + ":" +
                   NumberText::ToString(second) + "." + NumberText::ToString(millisecond) +
                   ", using the nearest valid one";
        Log::Warning(message);
        year = std::clamp(year, 1, 9999);
        month = std::clamp(month, 1, 12);
        // Year and month must be clamped before this. DaysInMonth returns 0 for bad ones, and
        // std::clamp is undefined when the upper bound is below the lower. 2023-02-30 becomes
        // 2023-02-28.
        day = std::clamp(day, 1, DateTime::DaysInMonth(year, month));
        hour = std::clamp(hour, 0, 23);
        minute = std::clamp(minute, 0, 59);
        second = std::clamp(second, 0, 59);
        millisecond = std::clamp(millisecond, 0, 999);
    }
    return DateToDays(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

// A small cursor over the text being parsed.
struct Reader {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // The '\0' given at the end matches no digit or separator the parser asks for, so Take and
    // Digits stop there without a bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    // Exactly `count` decimal digits.
    bool Digits(int count, int& value) {
        // After a failure pos stays behind the digits already read. TryParseIso gives up at that
        // point, so nothing rewinds.
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = Peek();
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
            ++pos;
        }
        return true;
    }
};

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

// The Raw constructor stores its arguments unchecked, so ticks are clamped before they reach it.
// Kinds other than Local carry a zero offset.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) {
    *this = kind == DateTimeKind::Local ? FromLocalTicks(ticks, WallClock::LocalOffsetAtLocal(ClampTicks(ticks)))
                                        : DateTime(ClampTicks(ticks), kind, TimeSpan(), Raw{});
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(PartsToTicks(year, month, day, 0, 0, 0, 0), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(PartsToTicks(year, month, day, hour, minute, second, 0), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(PartsToTicks(year, month, day, hour, minute, second, millisecond), kind) {}

// Takes the caller's offset without asking WallClock. A wall time that occurs twice when clocks go
// back can thus keep the offset that tells the two apart.
DateTime DateTime::FromLocalTicks(int64_t ticks, TimeSpan utcOffset) {
    return DateTime(ClampTicks(ticks), DateTimeKind::Local, NormalizeOffset(utcOffset), Raw{});
}

// Relabels and does not convert: 12:00 Utc becomes 12:00 Local. Any offset the value had is
// dropped.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.m_Ticks, kind); }

DateTime DateTime::Now() { return WallClock::Now(); }
DateTime DateTime::UtcNow() { return WallClock::UtcNow(); }
DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* table = DaysToMonth(year);
    return table[month] - table[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
           millisecond >= 0 && millisecond <= 999;
}

// Each of these getters repeats the whole day-to-date conversion; code that needs several parts
// calls PartsOf once, as ToIsoString does.
int DateTime::Year() const { return PartsOf(m_Ticks).year; }
int DateTime::Month() const { return PartsOf(m_Ticks).month; }
int DateTime::Day() const { return PartsOf(m_Ticks).day; }
int DateTime::DayOfYear() const { return PartsOf(m_Ticks).dayOfYear; }

::engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<::engine::DayOfWeek>((m_Ticks / TimeSpan::TicksPerDay + 1) % 7);
}

// Going through WithTicks gives a Local value the offset at midnight, which can differ from the
// one later in the day when clocks change.
DateTime DateTime::Date() const { return WithTicks(m_Ticks - m_Ticks % TimeSpan::TicksPerDay); }

DateTime DateTime::WithTicks(int64_t ticks) const {
    ticks = ClampTicks(ticks);
    // Arithmetic moves the wall time, not the instant: a day added across a clock change lands on
    // the same time of day with the new offset.
    if (m_Kind == DateTimeKind::Local) return FromLocalTicks(ticks, WallClock::LocalOffsetAtLocal(ticks));
    return DateTime(ticks, m_Kind, TimeSpan(), Raw{});
}

// A sum that saturates is still outside the range, so WithTicks brings it to the nearer end.
DateTime DateTime::AddTicks(int64_t ticks) const { return WithTicks(SaturatingAdd(m_Ticks, ticks)); }

DateTime DateTime::Subtract(TimeSpan span) const {
    // -MinValue would overflow; any span that large leaves the range anyway.
    const int64_t t = span.Ticks() == INT64_MIN ? INT64_MAX : -span.Ticks();
    return AddTicks(t);
}

DateTime DateTime::AddUnits(double value, int64_t ticksPerUnit) const {
    if (std::isnan(value)) return *this;
    // Anything beyond the whole range of ticks clamps; the range is far below 2^63 ticks.
    const double limit = static_cast<double>(MaxTicks) / static_cast<double>(ticksPerUnit) + 1.0;
    // At the limit or beyond, the result leaves the range from any starting value. Stopping here
    // also keeps the cast and the multiplication below inside int64_t.
    if (value >= limit) return WithTicks(MaxTicks);
    if (value <= -limit) return WithTicks(MinTicks);
    // Whole units are multiplied as integers because a double cannot hold every large tick count
    // exactly. AddDays(1.5) adds 864000000000 and then 432000000000 ticks; for negative values
    // both parts are negative.
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    const int64_t ticks = static_cast<int64_t>(whole) * ticksPerUnit +
                          static_cast<int64_t>(fraction * static_cast<double>(ticksPerUnit));
    return AddTicks(ticks);
}

DateTime DateTime::AddMilliseconds(double value) const { return AddUnits(value, TimeSpan::TicksPerMillisecond); }
DateTime DateTime::AddSeconds(double value) const { return AddUnits(value, TimeSpan::TicksPerSecond); }
DateTime DateTime::AddMinutes(double value) const { return AddUnits(value, TimeSpan::TicksPerMinute); }
DateTime DateTime::AddHours(double value) const { return AddUnits(value, TimeSpan::TicksPerHour); }
DateTime DateTime::AddDays(double value) const { return AddUnits(value, TimeSpan::TicksPerDay); }

DateTime DateTime::AddMonths(int months) const {
    const DateParts p = PartsOf(m_Ticks);
    // Months counted from year 0, in 64 bits so that no int argument overflows. 2024-01-31 plus
    // one month gives 24289, which is year 2024 with remainder 1, so February, and the day drops
    // from 31 to 29.
    const int64_t index = static_cast<int64_t>(p.year) * 12 + (p.month - 1) + months;
    const int64_t year = FloorDiv(index, 12);
    if (year < 1) return WithTicks(MinTicks);
    if (year > 9999) return WithTicks(MaxTicks);
    const int month = static_cast<int>(index - year * 12) + 1;
    const int day = std::min(p.day, DaysInMonth(static_cast<int>(year), month));
    const int64_t ticks = DateToDays(static_cast<int>(year), month, day) * TimeSpan::TicksPerDay +
                          m_Ticks % TimeSpan::TicksPerDay;
    return WithTicks(ticks);
}

DateTime DateTime::AddYears(int years) const {
    // Beyond +-10000 years every result clamps; keeps years * 12 inside int.
    return AddMonths(std::clamp(years, -10000, 10000) * 12);
}

DateTime DateTime::ToUniversalTime() const {
    switch (m_Kind) {
        case DateTimeKind::Utc:
            return *this;
        // A Local value converts with the offset it carries, an Unspecified one with the offset
        // WallClock reports for its wall time. The stored offset keeps the instant right in an
        // hour that occurs twice.
        case DateTimeKind::Local:
            return DateTime(ClampTicks(m_Ticks - m_Offset.Ticks()), DateTimeKind::Utc, TimeSpan(), Raw{});
        case DateTimeKind::Unspecified:
        default:
            return DateTime(ClampTicks(m_Ticks - WallClock::LocalOffsetAtLocal(m_Ticks).Ticks()), DateTimeKind::Utc,
                            TimeSpan(), Raw{});
    }
}

DateTime DateTime::ToLocalTime() const {
    if (m_Kind == DateTimeKind::Local) return *this;
    // The lookup goes by UTC, where each instant has one offset. That offset is handed on as it
    // is, since a second lookup by wall time could pick the other one in a repeated hour.
    const TimeSpan offset = WallClock::LocalOffsetAtUtc(m_Ticks);
    return FromLocalTicks(m_Ticks + offset.Ticks(), offset);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // Seconds are clamped before they are multiplied, which keeps the product from overflowing.
    // The lower bound is -62135596800, the start of year 1.
    constexpr int64_t kMinSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    // The division drops the last fraction, so the highest result is 23:59:59 on the final day,
    // slightly below MaxValue.
    constexpr int64_t kMaxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    const int64_t s = std::clamp(seconds, kMinSeconds, kMaxSeconds);
    return DateTime(UnixEpochTicks + s * TimeSpan::TicksPerSecond, DateTimeKind::Utc, TimeSpan(), Raw{});
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    constexpr int64_t kMinMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t kMaxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    const int64_t ms = std::clamp(milliseconds, kMinMs, kMaxMs);
    return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc, TimeSpan(), Raw{});
}

int64_t DateTime::ToUnixSeconds() const {
    const int64_t utc = m_Kind == DateTimeKind::Local ? ToUniversalTime().m_Ticks : m_Ticks;
    // Half a second before the epoch gives -1, not 0.
    return FloorDiv(utc - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixMilliseconds() const {
    const int64_t utc = m_Kind == DateTimeKind::Local ? ToUniversalTime().m_Ticks : m_Ticks;
    return FloorDiv(utc - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

std::string DateTime::ToIsoString() const {
    const DateParts p = PartsOf(m_Ticks);
    std::string text;
    text.reserve(33);
    AppendPadded(text, p.year, 4);
    text += '-';
    AppendPadded(text, p.month, 2);
    text += '-';
    AppendPadded(text, p.day, 2);
    text += 'T';
    AppendPadded(text, Hour(), 2);
    text += ':';
    AppendPadded(text, Minute(), 2);
    text += ':';
    AppendPadded(text, Second(), 2);
    text += '.';
    // Seven digits show every tick, so TryParseIso reads back the same value for Utc and
    // Unspecified.
    AppendPadded(text, m_Ticks % TimeSpan::TicksPerSecond, 7);
    if (m_Kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (m_Kind == DateTimeKind::Local) {
        const int64_t offsetMinutes = m_Offset.Ticks() / TimeSpan::TicksPerMinute;
        text += offsetMinutes < 0 ? '-' : '+';
        // The sign is written apart from the hours, because an offset of -30 minutes has 0 hours
        // and would otherwise lose its minus.
        const int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        AppendPadded(text, magnitude / 60, 2);
        text += ':';
        AppendPadded(text, magnitude % 60, 2);
    }
    return text;
}

bool DateTime::TryParseIso(std::string_view text, DateTime& result) {
    // The result is reset first, so a failed parse leaves the default value and not the caller's
    // old one.
    result = DateTime();
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    Reader r{text};

    int year, month, day;
    if (!r.Digits(4, year) || !r.Take('-') || !r.Digits(2, month) || !r.Take('-') || !r.Digits(2, day)) return false;
    // DateToDays indexes its month table without a check, so a bad date must be refused before it
    // is called.
    if (!IsValid(year, month, day)) return false;

    int hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetTicks = 0;
    if (!r.AtEnd()) {
        if (!(r.Take('T') || r.Take('t') || r.Take(' '))) return false;
        if (!r.Digits(2, hour) || !r.Take(':') || !r.Digits(2, minute)) return false;
        if (r.Take(':')) {
            if (!r.Digits(2, second)) return false;
            if (r.Take('.') || r.Take(',')) {
                // Seven digits make a tick; one more rounds, the rest are ignored.
                int count = 0;
                bool roundUp = false;
                while (r.Peek() >= '0' && r.Peek() <= '9') {
                    const int d = r.Peek() - '0';
                    if (count < 7)
                        fractionTicks = fractionTicks * 10 + d;
                    else if (count == 7)
                        roundUp = d >= 5;
                    ++count;
                    ++r.pos;
                }
                if (count == 0) return false;
                // Scales short fractions up to ticks: ".5" reads 5 and six more zeros make
                // 5000000.
                for (int i = count; i < 7; ++i) fractionTicks *= 10;
                // ".99999999" rounds to 10000000 ticks, a full second. It carries into the minute,
                // hour or day by itself because it is added as ticks below.
                if (roundUp) ++fractionTicks;
            }
        }
        // Hour 24 and second 60 are refused, although some ISO 8601 texts use them.
        if (hour > 23 || minute > 59 || second > 59) return false;

        if (r.Take('Z') || r.Take('z')) {
            kind = DateTimeKind::Utc;
        } else if (r.Peek() == '+' || r.Peek() == '-') {
            const bool negative = r.Peek() == '-';
            ++r.pos;
            int offsetHours = 0, offsetMinutes = 0;
            if (!r.Digits(2, offsetHours)) return false;
            // "+01:00" and "+0100" carry minutes; "+01" does not.
            if ((r.Take(':') || !r.AtEnd()) && !r.Digits(2, offsetMinutes)) return false;
            if (offsetMinutes > 59) return false;
            offsetTicks = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
            // "+14:00" passes and "+14:01" does not, the same limit that NormalizeOffset keeps.
            if (offsetTicks > kMaxOffsetTicks) return false;
            if (negative) offsetTicks = -offsetTicks;
            kind = DateTimeKind::Local;
        }
    }
    // Leftover characters make the whole text invalid, such as anything after the 'Z'.
    if (!r.AtEnd()) return false;

    const int64_t wall = DateToDays(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                         minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fractionTicks;
    if (wall > MaxTicks) return false;  // the rounded fraction of the very last tick
    if (kind != DateTimeKind::Local) {
        result = DateTime(wall, kind, TimeSpan(), Raw{});
        return true;
    }
    // An explicit offset names an instant; it is given as the wall clock's local time.
    const int64_t utc = wall - offsetTicks;
    // Removing the offset can cross either end of the range. Parsing then fails, where arithmetic
    // would clamp.
    if (utc < MinTicks || utc > MaxTicks) return false;
    // "2026-12-26T00:51:00+01:00" is 23:51 UTC on the 25th; if the wall clock is then at +02:00,
    // the result is 01:51 Local on the 26th with that offset. The offset in the text is not kept.
    const TimeSpan localOffset = WallClock::LocalOffsetAtUtc(utc);
    const int64_t local = utc + localOffset.Ticks();
    if (local < MinTicks || local > MaxTicks) return false;
    result = FromLocalTicks(local, localOffset);
    return true;
}

// Leaves out the kind and the fraction of a second, so different values can give the same text.
// TryParseIso does not accept this form; use ToIsoString for text that must be read back.
std::string DateTime::ToString() const {
    const DateParts p = PartsOf(m_Ticks);
    std::string text;
    text.reserve(19);
    AppendPadded(text, p.month, 2);
    text += '/';
    AppendPadded(text, p.day, 2);
    text += '/';
    AppendPadded(text, p.year, 4);
    text += ' ';
    AppendPadded(text, Hour(), 2);
    text += ':';
    AppendPadded(text, Minute(), 2);
    text += ':';
    AppendPadded(text, Second(), 2);
    return text;
}

}  // namespace engine
