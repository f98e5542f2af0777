#pragma once
// Short display texts for numbers and durations: large numbers as three significant digits with
// a thousands suffix ("12.3K", "4.56aa"), prices ending in .99, durations in d/h/m/s units.
// Every text is culture-neutral (engine::NumberText). Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/TimeSpan.h"

// Units of a duration text, largest first.
enum class TimeSuffix { d = 0, h = 1, m = 2, s = 3 };

class NumberFormatter {
public:
    // When set, large numbers show in scientific notation ("1.2E+004") instead of suffixes.
    static inline bool DebugNumberFormat = false;

    // The number rounded to three significant digits, then DebugNumberFormation when
    // DebugNumberFormat is set, else Minify. Zero and negative numbers are not rounded.
    static std::string MinifyFormat(int64_t num);
    static std::string MinifyFormat(float num);
    static std::string MinifyFormat(double num);

    // `d` unchanged when d <= 0 (and for NaN); else p * round(d / p, digits) with
    // p = 10^(floor(log10(d)) + 1), halves to even. `digits` is clamped to 0..15.
    static double Round(double d, int digits);

    // num / 10^(3(i+1)) in the format "0.##" and suffix i for the largest suffix that fits;
    // below 1000 the plain text of the number.
    static std::string Minify(double num);
    // The number in the standard format "E1".
    static std::string DebugNumberFormation(double num);
    static std::string ToInvariantCultureString(double num);
    // Floored; above 1 000 000 the Minify text, else "##0" below 1000 and "# ##0" from 1000.
    static std::string MinifySuperCashValue(double num);
    // At most one decimal ("0.#").
    static std::string MinifyIncomeFactor(double num);
    // The single-precision value num - 0.01 in its shortest text: 5 gives "4.99".
    static std::string FormatPriceText(int num);

    // "2d 5h", "3h 12m" or "0m 7s": the two largest units starting from the first non-zero one
    // of days and hours (minutes and seconds otherwise).
    static std::string ConvertTimeToDayHoursMinuteSeconds(engine::TimeSpan time);
    // "hh:mm:ss" with the total hours floored (may exceed 24): "26:03:04".
    static std::string ConvertTimeToHoursMinuteSeconds(engine::TimeSpan time);
    // Non-zero units followed by a blank ("1d 2h "); days and hours always when non-zero, then
    // minutes and seconds while fewer than 2 units (10 with getFull) are shown; "0s" when empty.
    static std::string FormatTimeString(int64_t totalSeconds, bool getFull);
    // The seconds truncated toward zero first (NaN counts as 0, out of range clamps).
    static std::string FormatTimeString(double totalSeconds, bool getFull);
    // Units to show, in the order d, h, m, s: a unit is listed when its component is above 0 (or
    // it is MaxSuffix and the span's whole count of it is above 0), it is not larger than
    // MaxSuffix, and fewer than MaxSuffixCount units are listed. When nothing is listed and the
    // seconds component is 0, s is listed.
    static std::vector<TimeSuffix> GetNeededSuffixesOrdered(engine::TimeSpan timeSpan, int MaxSuffixCount,
                                                            TimeSuffix MaxSuffix);

    static int64_t SecondsToMinutes(int64_t s) { return s / 60; }
    static int64_t SecondsToHours(int64_t s) { return s / 3600; }
    static bool InRange(int value, int minimum, int maximum) { return minimum <= value && value <= maximum; }

    // Compact JSON through the type's to_json(nlohmann::ordered_json&, const T&). Strings that
    // are not valid UTF-8 are written with replacement characters instead of failing.
    template <class T>
    static std::string JsonSerialize(const T& obj) {
        const nlohmann::ordered_json json = obj;
        return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

private:
    // Suffix i stands for 10^(3(i+1)): K, M, B, T, then aa..az, ba..bz, ca..cz (cz is 10^246).
    static constexpr int _maxNumber = 82;
    static constexpr std::array<std::string_view, _maxNumber> _suffixes = {
        "K", "M", "B", "T",
        "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak", "al", "am",
        "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az",
        "ba", "bb", "bc", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bk", "bl", "bm",
        "bn", "bo", "bp", "bq", "br", "bs", "bt", "bu", "bv", "bw", "bx", "by", "bz",
        "ca", "cb", "cc", "cd", "ce", "cf", "cg", "ch", "ci", "cj", "ck", "cl", "cm",
        "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv", "cw", "cx", "cy", "cz",
    };
};
