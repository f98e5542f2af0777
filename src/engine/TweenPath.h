#pragma once
// The geometry of a path tween: a curve through points, read at a share of its length so that a
// linear tween along it moves at constant speed.
//   Linear       straight segments between the points.
//   CatmullRom   a smooth curve through every point (the end points act as their own neighbours).
//   CubicBezier  after the start point, waypoints come in groups of three: the segment's end
//                point, the control point next to the segment's start, the control point next
//                to its end.
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class PathType { Linear, CatmullRom, CubicBezier };

class TweenPath {
public:
    TweenPath() = default;
    // `start` is where the path begins (for a tween: where the object stands when it starts).
    // A first waypoint equal to `start` is skipped (Linear, CatmullRom). `resolution` is the
    // number of samples per segment for the length table (at least 1). Left-over points of an
    // incomplete Bezier group are ignored (see droppedPoints()).
    TweenPath(PathType type, Vector3 start, const std::vector<Vector3>& waypoints, int resolution = 10);

    PathType type() const { return m_Type; }
    int segmentCount() const { return m_Segments; }
    float Length() const { return static_cast<float>(m_Length); }
    int droppedPoints() const { return m_Dropped; }

    // Point at `share` (0 to 1, clamped) of the path's length.
    Vector3 PointAtShare(float share) const;
    // Point at the curve parameter `t` (0 to 1) of one segment.
    Vector3 SegmentPoint(int segment, float t) const;

private:
    PathType m_Type = PathType::Linear;
    std::vector<Vector3> m_Points;     // Linear, CatmullRom: the points; Bezier: p0, then c1, c2, p per segment
    int m_Segments = 0;
    int m_Resolution = 10;
    std::vector<double> m_Cumulative;  // length at each sample, m_Segments * m_Resolution + 1 entries
    double m_Length = 0;
    int m_Dropped = 0;
};

}  // namespace engine
