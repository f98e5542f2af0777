/*
 * Does interval arithmetic on a signed 64-bit tick count that stops at its limits instead of
 * wrapping. Integer sums and differences go through saturating helpers, and the paths that involve
 * a double meet in FromDoubleTicks, which settles NaN, range and truncation in one place. ToString
 * splits the magnitude into days and clock parts.
 */
#include "engine/TimeSpan.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r;
    // A sum can overflow only when both operands have the same sign, so b alone tells which limit
    // was passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kMax : kMin;
    return r;
}

int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? kMax : kMin;
    return r;
}

int64_t SaturatingMul(int64_t a, int64_t b) {
    int64_t r;
    // Neither factor can be zero here, so differing signs mean the true product was negative.
    if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) != (b < 0)) ? kMin : kMax;
    return r;
}

void AppendPadded(std::string& text, uint64_t value, int width) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (int pad = width - static_cast<int>(r.ptr - buffer); pad > 0; --pad) text += '0';
    text.append(buffer, r.ptr);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Each part fits comfortably in 64 bits; only the sum can leave the range.
    int64_t total = SaturatingMul(days, TicksPerDay);
    total = SaturatingAdd(total, SaturatingMul(hours, TicksPerHour));
    // A plain product is enough from here down: an int count of minutes gives at most about 2^31 *
    // 600,000,000, or 1.3e18, below the limit of 9.2e18.
    total = SaturatingAdd(total, static_cast<int64_t>(minutes) * TicksPerMinute);
    total = SaturatingAdd(total, static_cast<int64_t>(seconds) * TicksPerSecond);
    total = SaturatingAdd(total, static_cast<int64_t>(milliseconds) * TicksPerMillisecond);
    m_Ticks = total;
}

TimeSpan TimeSpan::FromDoubleTicks(double ticks) {
    // Tested first, because NaN would fail both range checks and converting it to an integer is
    // undefined.
    if (std::isnan(ticks)) return Zero;
    // 2^63 is exactly representable; anything at or above it is out of range.
    if (ticks >= 9223372036854775808.0) return MaxValue;
    if (ticks <= -9223372036854775808.0) return MinValue;
    return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan TimeSpan::FromDays(double value) { return FromDoubleTicks(value * static_cast<double>(TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double value) { return FromDoubleTicks(value * static_cast<double>(TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromDoubleTicks(value * static_cast<double>(TicksPerMinute));
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromDoubleTicks(value * static_cast<double>(TicksPerSecond));
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromDoubleTicks(value * static_cast<double>(TicksPerMillisecond));
}

TimeSpan TimeSpan::Duration() const { return m_Ticks < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator-() const { return TimeSpan(m_Ticks == kMin ? kMax : -m_Ticks); }

TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(SaturatingAdd(a.m_Ticks, b.m_Ticks)); }
TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(SaturatingSub(a.m_Ticks, b.m_Ticks)); }

TimeSpan operator*(TimeSpan span, double factor) {
    // A double holds every whole tick only up to 2^53, about 28.5 years, so longer spans can be
    // rounded even by a factor of 1.
    return TimeSpan::FromDoubleTicks(static_cast<double>(span.m_Ticks) * factor);
}

TimeSpan operator/(TimeSpan span, double divisor) {
    // A positive span over 0.0 becomes infinity and so MaxValue; zero over zero is NaN and so
    // Zero.
    return TimeSpan::FromDoubleTicks(static_cast<double>(span.m_Ticks) / divisor);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so that MinValue prints correctly.
    const bool negative = m_Ticks < 0;
    const uint64_t magnitude =
        negative ? uint64_t{0} - static_cast<uint64_t>(m_Ticks) : static_cast<uint64_t>(m_Ticks);
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t rest = magnitude % TicksPerDay;

    std::string text;
    if (negative) text += '-';
    if (days > 0) {
        AppendPadded(text, days, 1);
        text += '.';
    }
    // -90 minutes has a magnitude of 54,000,000,000 ticks: 1 hour, then 90 % 60 = 30 minutes,
    // giving "-01:30:00".
    AppendPadded(text, rest / TicksPerHour, 2);
    text += ':';
    AppendPadded(text, (rest / TicksPerMinute) % 60, 2);
    text += ':';
    AppendPadded(text, (rest / TicksPerSecond) % 60, 2);
    if (const uint64_t fraction = rest % TicksPerSecond; fraction != 0) {
        text += '.';
        // Seven digits, as a second has 10^7 ticks: 1 ms is 10,000 ticks and prints as 0010000.
        AppendPadded(text, fraction, 7);
    }
    return text;
}

}  // namespace engine
