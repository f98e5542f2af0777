/*
 * Builds display texts by scaling a value first and leaving the digits to engine::NumberText.
 * MinifyFormat rounds through Round, and MinifyRounded then picks the suffix or the scientific
 * text by the DebugNumberFormat flag. Round and Minify both take their powers from PowerOfTen,
 * whose table is filled on the first call and only read afterwards. The duration methods split a
 * time into units and differ in which zero units they show and how many units they allow.
 */
#include "core/NumberFormatter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/NumberText.h"

using engine::NumberText::Format;
using engine::NumberText::ToString;

namespace {

// 10^exponent for a whole exponent, correctly rounded (std::pow is not for every exponent):
// 0 below the double range, infinity above it, NaN for a NaN exponent.
double PowerOfTen(double exponent) {
    // 1e-323 is the smallest power of ten a double can hold (as a subnormal) and 1e308 the
    // largest, so the table covers every exponent with a finite, non-zero result.
    constexpr int kLowest = -323;
    constexpr int kHighest = 308;
    static const std::array<double, kHighest - kLowest + 1> table = [] {
        std::array<double, kHighest - kLowest + 1> powers{};
        for (int n = kLowest; n <= kHighest; ++n) {
            const std::string text = "1e" + ToString(n);
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            powers[static_cast<size_t>(n - kLowest)] = value;
        }
        return powers;
    }();
    // NaN has to leave first: it fails both range checks below, and converting it to int for the
    // table index is undefined.
    if (std::isnan(exponent)) return exponent;
    if (exponent > kHighest) return std::numeric_limits<double>::infinity();
    if (exponent < kLowest) return 0.0;
    return table[static_cast<size_t>(static_cast<int>(exponent) - kLowest)];
}

// Rounds to `digits` decimals, halves to even, in the managed runtime's way: scale, round to a
// whole number, scale back. Values of 1e16 and more are whole already.
double RoundToDigits(double value, int digits) {
    static constexpr double kPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    digits = std::clamp(digits, 0, 15);
    // Doubles this large have no fraction bits, so scaling could only add error or overflow. The
    // halves-to-even result relies on the default rounding mode, which nearbyint follows: 2.5 with
    // 0 digits gives 2.
    if (std::fabs(value) < 1e16) {
        const double power = kPowers[digits];
        value = std::nearbyint(value * power) / power;
    }
    return value;
}

// Truncates toward zero; NaN gives 0, values beyond the range clamp.
int64_t TruncateToInt64(double value) {
    if (std::isnan(value)) return 0;
    // The bound is 2^63 because the int64 maximum has no exact double. Casting a value at or
    // beyond it would be undefined, hence the clamp before the cast.
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

std::string MinifyRounded(double rounded) {
    return NumberFormatter::DebugNumberFormat ? NumberFormatter::DebugNumberFormation(rounded)
                                              : NumberFormatter::Minify(rounded);
}

}  // namespace

// Above 2^53 the conversion to double can change the last digits, which the rounding to three
// digits hides.
std::string NumberFormatter::MinifyFormat(int64_t num) { return MinifyRounded(Round(static_cast<double>(num), 3)); }
std::string NumberFormatter::MinifyFormat(float num) { return MinifyRounded(Round(static_cast<double>(num), 3)); }
std::string NumberFormatter::MinifyFormat(double num) { return MinifyRounded(Round(num, 3)); }

double NumberFormatter::Round(double d, int digits) {
    if (d <= 0 || std::isnan(d)) return d;
    // p is the power of ten just above d, so d / p lies between 0.1 and 1 and its decimals are the
    // significant digits. For 12345 and 3 digits, p = 1e5 and 0.12345 becomes 0.123, giving 12300.
    // For 999.6, p = 1000 and 0.9996 becomes 1, giving 1000, which Minify then shows as "1K".
    const double p = PowerOfTen(std::floor(std::log10(d)) + 1.0);
    return p * RoundToDigits(d / p, digits);
}

std::string NumberFormatter::Minify(double num) {
    // Runs from the largest suffix down, so the first power that fits is the right one: 12300
    // fails at 1e6 (i = 1), passes at 1e3 (i = 0) and gives "12.3K". Negative numbers and NaN pass
    // no comparison and end as plain text. From 1e249 on the last suffix stays and the number
    // before it grows.
    for (int i = _maxNumber - 1; i >= 0; --i) {
        const double power = PowerOfTen(3.0 * (i + 1));
        if (num >= power) return Format(num / power, "0.##") + std::string(_suffixes[static_cast<size_t>(i)]);
    }
    return ToString(num);
}

std::string NumberFormatter::DebugNumberFormation(double num) { return Format(num, "E1"); }

std::string NumberFormatter::ToInvariantCultureString(double num) { return ToString(num); }

std::string NumberFormatter::MinifySuperCashValue(double num) {
    num = std::floor(num);
    // The comparison is strict, so exactly 1000000 still takes the grouped format. There is no
    // rounding to three digits on this path: 123456789 gives "123.46M" here but "123M" from
    // MinifyFormat.
    if (num > 1000000) return Minify(num);
    if (num < 1000) return Format(num, "##0");
    return Format(num, "# ##0");
}

std::string NumberFormatter::MinifyIncomeFactor(double num) { return Format(num, "0.#"); }

std::string NumberFormatter::FormatPriceText(int num) {
    const float price = static_cast<float>(num) - 0.01f;
    return ToString(price);
}

std::string NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(engine::TimeSpan time) {
    // The second unit is shown even when it is zero: one day and 30 minutes gives "1d 0h".
    if (time.Days() > 0) return ToString(time.Days()) + "d " + ToString(time.Hours()) + "h";
    if (time.Hours() > 0) return ToString(time.Hours()) + "h " + ToString(time.Minutes()) + "m";
    return ToString(time.Minutes()) + "m " + ToString(time.Seconds()) + "s";
}

std::string NumberFormatter::ConvertTimeToHoursMinuteSeconds(engine::TimeSpan time) {
    const int64_t hours = TruncateToInt64(std::floor(time.TotalHours()));
    return Format(hours, "D2") + ":" + Format(time.Minutes(), "D2") + ":" + Format(time.Seconds(), "D2");
}

// With 93784 seconds (1 d, 2 h, 3 min, 4 s) the short form is "1d 2h " and the full one "1d 2h 3m
// 4s ". Zero units take no place in the count, so 86460 gives "1d 1m ". A negative input leaves no
// unit above 0 and gives "0s".
std::string NumberFormatter::FormatTimeString(int64_t totalSeconds, bool getFull) {
    const int64_t days = totalSeconds / 86400;
    const int64_t hours = (totalSeconds / 3600) % 24;
    const int64_t minutes = (totalSeconds / 60) % 60;
    const int64_t seconds = totalSeconds % 60;

    std::string text;
    int count = 0;
    if (days > 0) {
        text += ToString(days) + "d ";
        ++count;
    }
    if (hours > 0) {
        text += ToString(hours) + "h ";
        ++count;
    }
    // There are only four units, so 10 means no limit.
    const int limit = getFull ? 10 : 2;
    if (count < limit && minutes > 0) {
        text += ToString(minutes) + "m ";
        ++count;
    }
    if (count < limit && seconds > 0) text += ToString(seconds) + "s ";
    return text.empty() ? "0s" : text;
}

std::string NumberFormatter::FormatTimeString(double totalSeconds, bool getFull) {
    return FormatTimeString(TruncateToInt64(totalSeconds), getFull);
}

std::vector<TimeSuffix> NumberFormatter::GetNeededSuffixesOrdered(engine::TimeSpan timeSpan, int MaxSuffixCount,
                                                                  TimeSuffix MaxSuffix) {
    std::vector<TimeSuffix> list;
    for (const TimeSuffix unit : {TimeSuffix::d, TimeSuffix::h, TimeSuffix::m, TimeSuffix::s}) {
        int component = 0;
        double total = 0;
        switch (unit) {
            case TimeSuffix::d:
                component = timeSpan.Days();
                total = timeSpan.TotalDays();
                break;
            case TimeSuffix::h:
                component = timeSpan.Hours();
                total = timeSpan.TotalHours();
                break;
            case TimeSuffix::m:
                component = timeSpan.Minutes();
                total = timeSpan.TotalMinutes();
                break;
            case TimeSuffix::s:
                component = timeSpan.Seconds();
                total = timeSpan.TotalSeconds();
                break;
        }
        // The total matters when the largest allowed unit has a zero component: 24 hours with
        // MaxSuffix h has Hours() 0 but TotalHours() 24, so h is still listed.
        const bool hasValue = component > 0 || (unit == MaxSuffix && TruncateToInt64(total) > 0);
        const bool notAboveMax = static_cast<int>(MaxSuffix) <= static_cast<int>(unit);
        if (hasValue && notAboveMax && static_cast<int>(list.size()) < MaxSuffixCount) list.push_back(unit);
    }
    // A zero span therefore gives {s}. A non-zero seconds component can still leave the list
    // empty, for example when MaxSuffixCount is 0.
    if (timeSpan.Seconds() == 0 && list.empty()) list.push_back(TimeSuffix::s);
    return list;
}
