#pragma once
// Float-to-integer conversions used by the game records, defined for every input: NaN gives 0 and
// values beyond the target range give the nearest bound.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Quenzo::NumberConvert {

inline int32_t SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

inline int64_t SaturateToLong(double value) {
    if (std::isnan(value)) return 0;
    // -2^63 is exact in double; 2^63 is the first double beyond the range.
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(value);
}

inline int32_t FloorToInt(double value) { return SaturateToInt(std::floor(value)); }
inline int32_t TruncToInt(double value) { return SaturateToInt(std::trunc(value)); }
inline int64_t TruncToLong(double value) { return SaturateToLong(std::trunc(value)); }

// Rounds by the fraction toward zero, in single precision: a fraction (value - trunc(value)) of at
// least 0.5 takes the ceiling, any other (so every negative non-integral value) the floor.
inline int32_t RoundHalfUpToInt(float value) {
    if (std::isnan(value)) return 0;
    const float fraction = value - std::trunc(value);
    return SaturateToInt(fraction >= 0.5f ? std::ceil(value) : std::floor(value));
}

}  // namespace Quenzo::NumberConvert
