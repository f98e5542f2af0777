#include "frontend/ImageFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace frontend {
namespace {

using engine::Vector2;
using Method = engine::Image::FillMethod;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTurn = 2.0 * kPi;

struct Radial {
    double cx, cy;     // centre
    double start;      // angle of the first edge point (radians, counter-clockwise from +x)
    double sweep;      // full sweep at amount 1
};

// Rotating a direction by a quarter turn counter-clockwise adds kPi / 2 to its angle.
Radial RadialFor(Method method, int origin, bool clockwise) {
    const double turnSign = clockwise ? -1.0 : 1.0;
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case Method::Radial360: {
            // Toward the bottom, right, top, left edge.
            constexpr double toward[4] = {-kPi / 2, 0.0, kPi / 2, kPi};
            return {0.5, 0.5, toward[origin], kTurn};
        }
        case Method::Radial180: {
            // Middle of the bottom, left, top, right edge, with the inward direction.
            constexpr double cx[4] = {0.5, 0.0, 0.5, 1.0};
            constexpr double cy[4] = {0.0, 0.5, 1.0, 0.5};
            constexpr double inward[4] = {kPi / 2, 0.0, -kPi / 2, kPi};
            // A clockwise sweep starts a quarter turn counter-clockwise of inward, and the reverse.
            return {cx[origin], cy[origin], inward[origin] - turnSign * kPi / 2, kPi};
        }
        default: {
            // Bottom-left, top-left, top-right, bottom-right corner, with the inward diagonal.
            constexpr double cx[4] = {0.0, 0.0, 1.0, 1.0};
            constexpr double cy[4] = {0.0, 1.0, 1.0, 0.0};
            constexpr double inward[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
            return {cx[origin], cy[origin], inward[origin] - turnSign * kPi / 4, kPi / 2};
        }
    }
}

// Where the ray from (cx, cy) at `angle` leaves the unit square.
Vector2 EdgePoint(double cx, double cy, double angle) {
    double dx = std::cos(angle), dy = std::sin(angle);
    if (std::fabs(dx) < 1e-12) dx = 0;
    if (std::fabs(dy) < 1e-12) dy = 0;
    double u = std::numeric_limits<double>::infinity();
    if (dx > 0) u = std::min(u, (1.0 - cx) / dx);
    if (dx < 0) u = std::min(u, -cx / dx);
    if (dy > 0) u = std::min(u, (1.0 - cy) / dy);
    if (dy < 0) u = std::min(u, -cy / dy);
    if (!std::isfinite(u)) u = 0;
    double x = std::clamp(cx + u * dx, 0.0, 1.0), y = std::clamp(cy + u * dy, 0.0, 1.0);
    return {static_cast<float>(x), static_cast<float>(y)};
}

void LinearPolygon(Method method, int origin, float amount, std::vector<Vector2>& out) {
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    bool fromFar = (origin % 2) == 1;
    if (method == Method::Horizontal) {
        if (fromFar) x0 = 1 - amount; else x1 = amount;
    } else {
        if (fromFar) y0 = 1 - amount; else y1 = amount;
    }
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

}  // namespace

void ImageFill::Polygon(Method method, int origin, bool clockwise, float amount, std::vector<Vector2>& out) {
    out.clear();
    if (!(amount > 0.0f)) return;  // NaN shows nothing
    amount = std::min(amount, 1.0f);
    if (method == Method::Horizontal || method == Method::Vertical) {
        LinearPolygon(method, origin, amount, out);
        return;
    }
    const Radial r = RadialFor(method, origin, clockwise);
    const double sign = clockwise ? -1.0 : 1.0;
    const double end = r.sweep * static_cast<double>(amount);

    // Turning distances of the edge points: the start, the corners passed, the end.
    std::array<double, 6> turns{};
    size_t count = 0;
    turns[count++] = 0.0;
    constexpr double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners) {
        double dx = c[0] - r.cx, dy = c[1] - r.cy;
        if (std::fabs(dx) < 1e-12 && std::fabs(dy) < 1e-12) continue;  // the centre itself
        double t = std::fmod(sign * (std::atan2(dy, dx) - r.start), kTurn);
        if (t < 0) t += kTurn;
        if (t > 1e-9 && t < end - 1e-9) turns[count++] = t;
    }
    turns[count++] = end;
    for (size_t i = 1; i < count; ++i)  // at most six: insertion order
        for (size_t k = i; k > 0 && turns[k] < turns[k - 1]; --k) std::swap(turns[k], turns[k - 1]);

    out.push_back({static_cast<float>(r.cx), static_cast<float>(r.cy)});
    for (size_t i = 0; i < count; ++i) out.push_back(EdgePoint(r.cx, r.cy, r.start + sign * turns[i]));
}

void ImageFill::Pie(int origin, bool clockwise, float amount, int segments, std::vector<Vector2>& out) {
    out.clear();
    if (!(amount > 0.0f)) return;
    amount = std::min(amount, 1.0f);
    const Radial r = RadialFor(Method::Radial360, origin, clockwise);
    const double sign = clockwise ? -1.0 : 1.0;
    const double end = r.sweep * static_cast<double>(amount);
    const int steps = std::max(1, static_cast<int>(std::ceil(static_cast<double>(amount) * std::max(segments, 3))));
    out.push_back({0.5f, 0.5f});
    for (int i = 0; i <= steps; ++i) {
        const double a = r.start + sign * end * static_cast<double>(i) / steps;
        out.push_back({static_cast<float>(0.5 + 0.5 * std::cos(a)), static_cast<float>(0.5 + 0.5 * std::sin(a))});
    }
}

}  // namespace frontend
