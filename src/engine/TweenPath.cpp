/*
 * Builds a curve through waypoints and answers where a given share of its length lies, so a linear
 * tween moves along it at an even speed. The constructor puts the points in curve order, then
 * walks the segments through SegmentPoint and records the running length at each sample.
 * PointAtShare searches that table for the wanted length, turns the place found back into a
 * segment and a parameter, and asks SegmentPoint for the point. The table must therefore be built
 * after the points and the segment count are set.
 */
#include "engine/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Uniform Catmull-Rom: t 0 gives p1 and t 1 gives p2, while p0 and p3 only shape the curve between
// them. At t 1 the terms in the brackets add up to twice p2, which the final half brings back.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vector3 Bezier(Vector3 p0, Vector3 c1, Vector3 c2, Vector3 p1, float t) {
    float u = 1.0f - t;
    return p0 * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + p1 * (t * t * t);
}

bool Same(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-12f; }

}  // namespace

TweenPath::TweenPath(PathType type, Vector3 start, const std::vector<Vector3>& waypoints, int resolution)
    : m_Type(type), m_Resolution(std::max(1, resolution)) {
    m_Points.push_back(start);
    if (type == PathType::CubicBezier) {
        size_t groups = waypoints.size() / 3;
        // Seven waypoints make two groups and leave one over, which is counted here and not
        // stored.
        m_Dropped = static_cast<int>(waypoints.size() - groups * 3);
        for (size_t g = 0; g < groups; ++g) {
            // Stored in curve order: control near the start, control near the end, end point.
            m_Points.push_back(waypoints[g * 3 + 1]);
            m_Points.push_back(waypoints[g * 3 + 2]);
            m_Points.push_back(waypoints[g * 3]);
        }
        m_Segments = static_cast<int>(groups);
    } else {
        for (size_t i = 0; i < waypoints.size(); ++i) {
            if (i == 0 && Same(waypoints[0], start)) continue;
            m_Points.push_back(waypoints[i]);
        }
        m_Segments = static_cast<int>(m_Points.size()) - 1;
    }

    m_Cumulative.assign(1, 0.0);
    Vector3 prev = start;
    for (int s = 0; s < m_Segments; ++s) {
        for (int k = 1; k <= m_Resolution; ++k) {
            Vector3 p = SegmentPoint(s, static_cast<float>(k) / static_cast<float>(m_Resolution));
            m_Length += Vector3::Distance(prev, p);
            m_Cumulative.push_back(m_Length);
            prev = p;
        }
    }
}

Vector3 TweenPath::SegmentPoint(int s, float t) const {
    if (m_Segments <= 0) return m_Points.front();
    s = std::clamp(s, 0, m_Segments - 1);
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    switch (m_Type) {
        case PathType::Linear:
            return Vector3::LerpUnclamped(m_Points[s], m_Points[s + 1], t);
        case PathType::CatmullRom: {
            int last = static_cast<int>(m_Points.size()) - 1;
            Vector3 p0 = m_Points[std::max(s - 1, 0)];
            Vector3 p3 = m_Points[std::min(s + 2, last)];
            return CatmullRom(p0, m_Points[s], m_Points[s + 1], p3, t);
        }
        case PathType::CubicBezier: {
            size_t b = static_cast<size_t>(s) * 3;
            return Bezier(m_Points[b], m_Points[b + 1], m_Points[b + 2], m_Points[b + 3], t);
        }
    }
    return m_Points.front();
}

Vector3 TweenPath::PointAtShare(float share) const {
    if (m_Segments <= 0) return m_Points.front();
    share = std::isnan(share) ? 0.0f : std::clamp(share, 0.0f, 1.0f);
    if (m_Length <= 0.0) {
        // All points coincide: the parameter is as good as the length.
        float u = share * static_cast<float>(m_Segments);
        int s = std::min(static_cast<int>(u), m_Segments - 1);
        return SegmentPoint(s, u - static_cast<float>(s));
    }
    // The end point is returned here, so the search below deals with lengths under the total.
    if (share >= 1.0f) return SegmentPoint(m_Segments - 1, 1.0f);
    double d = share * m_Length;
    // The first entry above d closes the sample step that holds d. Entry 0 is 0 and d is not
    // negative, so hi is at least 1 and lo cannot wrap below 0.
    auto it = std::upper_bound(m_Cumulative.begin(), m_Cumulative.end(), d);
    size_t hi = static_cast<size_t>(std::min<std::ptrdiff_t>(it - m_Cumulative.begin(),
                                                             static_cast<std::ptrdiff_t>(m_Cumulative.size()) - 1));
    size_t lo = hi - 1;
    double span = m_Cumulative[hi] - m_Cumulative[lo];
    double f = span > 0.0 ? (d - m_Cumulative[lo]) / span : 0.0;
    // Sample lo sits at segment lo / resolution, parameter (lo % resolution) / resolution.
    double sample = static_cast<double>(lo) + f;
    // With resolution 10, sample 13.5 falls in segment 1 at t 0.35.
    int s = std::min(static_cast<int>(sample / m_Resolution), m_Segments - 1);
    double t = (sample - static_cast<double>(s) * m_Resolution) / m_Resolution;
    return SegmentPoint(s, static_cast<float>(t));
}

}  // namespace engine
