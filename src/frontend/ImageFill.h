#pragma once
// The part of an image's rectangle that a Filled image shows, in the rectangle's unit square
// ((0, 0) bottom-left, (1, 1) top-right).
//
// - Horizontal: origin 0 left, 1 right. Vertical: origin 0 bottom, 1 top.
// - Radial360: about the centre, starting toward the origin edge (0 bottom, 1 right, 2 top, 3 left).
// - Radial180: about the middle of the origin edge (0 bottom, 1 left, 2 top, 3 right), from one end
//   of that edge over the far side to the other.
// - Radial90: about the origin corner (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right), from
//   one of its edges to the other.
// Radial fills turn clockwise or counter-clockwise and come out as a fan: the first point is the
// centre, the others lie on the square's edge in turning order (corners included), so consecutive
// points with the centre make the fan's triangles.
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Image.h"

namespace frontend {

class ImageFill {
public:
    // The filled polygon for `amount` in [0, 1]; empty when nothing shows. Linear fills give the
    // four corners of a rectangle (bottom-left, bottom-right, top-right, top-left).
    static void Polygon(engine::Image::FillMethod method, int origin, bool clockwise, float amount,
                        std::vector<engine::Vector2>& out);
    // The slice of the ellipse inscribed in the square that a Radial360 fill of `amount` shows
    // (amount 1: the whole ellipse), as a fan from the centre with an edge point at least every
    // 1 / segments of a turn.
    static void Pie(int origin, bool clockwise, float amount, int segments, std::vector<engine::Vector2>& out);
};

}  // namespace frontend
