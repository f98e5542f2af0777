/*
 * Bounds a projectile's flight time and turns a direction into arrow angles.
 */
#include "battle/RangedRules.h"

#include <algorithm>
#include <cmath>

float RangedRules::FlightTime(float distance, float speed, float remaining) {
    const float hi = std::max(remaining, 0.0f);  // std::clamp with hi below lo is undefined
    const float f = distance / speed;
    // Zero distance at zero speed gives NaN, which std::clamp would not bound; a positive distance
    // at zero speed gives infinity, which is cut to hi.
    if (std::isnan(f) || std::isnan(hi)) return 0.0f;
    return std::clamp(f, 0.0f, hi);
}

engine::Vector3 RangedRules::ArrowAngles(engine::Vector3 v) {
    constexpr float kDegrees = 57.29578f;
    // Straight along +z, v = (0, 0, 1) gives (90, 0, 0).
    return {std::atan2(v.z, v.y) * kDegrees, std::atan2(v.x, v.z) * kDegrees, 0.0f};
}
