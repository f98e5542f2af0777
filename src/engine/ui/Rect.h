/*
 * Holds a rectangle whose width or height may be negative; the edge getters sort the two sides,
 * and the tests are built on them. A rectangle at x 10 with width -4 has xMin 6 and xMax 10, while
 * position() still returns 10.
 */
#pragma once
// An axis-aligned rectangle: position of the minimum corner and size.
#include <algorithm>

#include "engine/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    // Keeps the corners as given: a maximum below the minimum yields a negative size.
    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float xMin() const { return std::min(x, x + width); }
    float xMax() const { return std::max(x, x + width); }
    float yMin() const { return std::min(y, y + height); }
    float yMax() const { return std::max(y, y + height); }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 position() const { return {x, y}; }

    // Edges included; an empty rectangle contains nothing.
    bool Contains(Vector2 p) const {
        if (!(width != 0 && height != 0)) return false;
        return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax();
    }
    // Strict comparisons: rectangles that merely share an edge do not overlap, although Contains
    // accepts points on that edge.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
