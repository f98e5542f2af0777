#pragma once
// A signed time interval in ticks of 100 nanoseconds.
//
// Components (Days, Hours, Minutes, Seconds, Milliseconds) are the parts of the interval and
// carry its sign: -90 minutes has Hours() == -1 and Minutes() == -30. Totals are the whole
// interval in one unit, as double.
//
// Nothing here throws or overflows: FromX with NaN gives Zero; values beyond the range and
// arithmetic that leaves it saturate at MinValue / MaxValue (negating MinValue gives MaxValue).
// The double factories keep every tick the product allows (truncating toward zero).
#include <compare>
#include <cstdint>
#include <string>

namespace engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    static const TimeSpan Zero;
    static const TimeSpan MaxValue;
    static const TimeSpan MinValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_Ticks(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    // Double ticks to a span: truncated toward zero, NaN gives Zero, out of range saturates.
    static TimeSpan FromDoubleTicks(double ticks);

    constexpr int64_t Ticks() const { return m_Ticks; }

    int Days() const { return static_cast<int>(m_Ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>((m_Ticks / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((m_Ticks / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((m_Ticks / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((m_Ticks / TicksPerMillisecond) % 1000); }

    double TotalDays() const { return static_cast<double>(m_Ticks) / static_cast<double>(TicksPerDay); }
    double TotalHours() const { return static_cast<double>(m_Ticks) / static_cast<double>(TicksPerHour); }
    double TotalMinutes() const { return static_cast<double>(m_Ticks) / static_cast<double>(TicksPerMinute); }
    double TotalSeconds() const { return static_cast<double>(m_Ticks) / static_cast<double>(TicksPerSecond); }
    double TotalMilliseconds() const {
        return static_cast<double>(m_Ticks) / static_cast<double>(TicksPerMillisecond);
    }

    // The magnitude (MinValue gives MaxValue).
    TimeSpan Duration() const;
    TimeSpan Negate() const { return -*this; }
    TimeSpan Add(TimeSpan other) const { return *this + other; }
    TimeSpan Subtract(TimeSpan other) const { return *this - other; }

    TimeSpan operator-() const;
    TimeSpan operator+() const { return *this; }
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    // Scales by a factor (NaN gives Zero, out of range saturates).
    friend TimeSpan operator*(TimeSpan span, double factor);
    friend TimeSpan operator*(double factor, TimeSpan span) { return span * factor; }
    friend TimeSpan operator/(TimeSpan span, double divisor);

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) { return a.m_Ticks == b.m_Ticks; }
    friend constexpr std::strong_ordering operator<=>(TimeSpan a, TimeSpan b) { return a.m_Ticks <=> b.m_Ticks; }

    // Constant form "[-][d.]hh:mm:ss[.fffffff]": 1 day 2 h 3 min 4.5 s gives "1.02:03:04.5000000".
    std::string ToString() const;

private:
    int64_t m_Ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};

}  // namespace engine
