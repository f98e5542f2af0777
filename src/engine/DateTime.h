#pragma once
// A calendar date and time of day (proleptic Gregorian, years 1 to 9999).
//
// Ticks are 100-nanosecond intervals since 0001-01-01T00:00:00 of the value's own wall clock:
// UTC for Utc values, local wall time for Local values, an unnamed clock for Unspecified ones.
// A Local value also carries its UTC offset, taken from the wall clock (WallClock) when the
// value is made; arithmetic on a Local value takes the offset that holds at the new wall time.
//
// As in the managed runtime the game was written against, comparison and subtraction look at
// the ticks only and ignore the kind: convert to one kind before comparing values of different
// kinds. ToUniversalTime treats Unspecified as local time, ToLocalTime treats it as UTC.
//
// Nothing here throws: results beyond the range clamp to MinValue / MaxValue (keeping the kind),
// double arguments that are NaN leave the value unchanged, and invalid calendar parts clamp to
// the nearest valid date with a logged warning (see IsValid). Add* with double arguments keep
// the full tick precision (whole units exactly, the fraction truncated to a tick).
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00

    static const DateTime MinValue;   // Unspecified
    static const DateTime MaxValue;   // Unspecified
    static const DateTime UnixEpoch;  // Utc

    constexpr DateTime() = default;
    // Ticks clamp to the range; a Local value takes the wall clock's offset for that local time.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // A Local value with the given offset (offsets are whole minutes within +-14 hours).
    static DateTime FromLocalTicks(int64_t ticks, TimeSpan utcOffset);
    // Same ticks, other kind (a Local result takes the wall clock's offset).
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    // Read the process wall clock (WallClock).
    static DateTime Now();     // Local
    static DateTime UtcNow();  // Utc
    static DateTime Today();   // Local midnight

    static bool IsLeapYear(int year);
    // 0 for a month or year out of range.
    static int DaysInMonth(int year, int month);
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);

    int64_t Ticks() const { return m_Ticks; }
    DateTimeKind Kind() const { return m_Kind; }
    // The offset of a Local value; zero for Utc and Unspecified.
    TimeSpan UtcOffset() const { return m_Offset; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((m_Ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((m_Ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((m_Ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((m_Ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    ::engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(m_Ticks % TimeSpan::TicksPerDay); }

    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime Subtract(TimeSpan span) const;
    TimeSpan Subtract(const DateTime& other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Calendar months and years; the day clamps to the last day of the target month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Unix time (seconds or milliseconds since 1970-01-01T00:00:00Z). The From forms give Utc
    // values; the To forms count Local values by their offset and Unspecified ones as UTC, and
    // round toward the past.
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    int64_t ToUnixSeconds() const;
    int64_t ToUnixMilliseconds() const;

    // Round-trip text "2026-12-26T00:51:00.0000000+01:00" (Local), "...Z" (Utc), no zone
    // (Unspecified).
    std::string ToIsoString() const;
    // Reads the round-trip text and common ISO 8601 forms: "2026-12-26", "2026-12-26T00:51",
    // "2026-12-26T00:51:00", with a fraction of any length (".5", ",1234567"), with "Z" (Utc),
    // "+01:00" / "+0100" / "+01" (the instant, given as the wall clock's Local time), or no zone
    // (Unspecified). A blank may stand for the 'T'; blanks around the text are allowed.
    static bool TryParseIso(std::string_view text, DateTime& result);

    // Invariant general text "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_Ticks == b.m_Ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.m_Ticks <=> b.m_Ticks; }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return a.Subtract(b); }
    friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.Subtract(b); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }

private:
    struct Raw {};
    constexpr DateTime(int64_t ticks, DateTimeKind kind, TimeSpan offset, Raw)
        : m_Ticks(ticks), m_Kind(kind), m_Offset(offset) {}
    // Same kind, new ticks (clamped); a Local result takes the offset at its new wall time.
    DateTime WithTicks(int64_t ticks) const;
    DateTime AddUnits(double value, int64_t ticksPerUnit) const;

    int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
    TimeSpan m_Offset;
};

inline constexpr DateTime DateTime::MinValue{MinTicks, DateTimeKind::Unspecified, TimeSpan(), Raw{}};
inline constexpr DateTime DateTime::MaxValue{MaxTicks, DateTimeKind::Unspecified, TimeSpan(), Raw{}};
inline constexpr DateTime DateTime::UnixEpoch{UnixEpochTicks, DateTimeKind::Utc, TimeSpan(), Raw{}};

}  // namespace engine
