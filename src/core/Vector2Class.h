#pragma once
// A (minimum, maximum) pair of floats used by configuration records, e.g. spawn time ranges.

struct Vector2Class {
    float x = 0.0f;  // the minimum
    float y = 0.0f;  // the maximum

    constexpr Vector2Class() = default;
    constexpr Vector2Class(float x_, float y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Vector2Class&) const = default;
};
