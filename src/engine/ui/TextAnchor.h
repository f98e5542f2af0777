#pragma once
// Where content sits in a rectangle: text alignment, layout group child alignment.
namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Horizontal fraction (0 left, 0.5 centre, 1 right) and vertical fraction from the top
// (0 upper, 0.5 middle, 1 lower) of an anchor.
inline float AnchorHorizontal(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorVerticalFromTop(TextAnchor a) {
    const int row = static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
    return static_cast<float>(row) * 0.5f;
}

}  // namespace engine
