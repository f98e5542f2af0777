/*
 * Builds a curve from keys and reads it at any time. The constructor filters, sorts and repairs
 * the keys once, and Evaluate relies on that order for its binary search.
 */
#include "engine/EaseCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

EaseCurve::EaseCurve(const std::vector<EaseCurveKey>& keys) {
    for (const auto& k : keys)
        if (std::isfinite(k.time) && std::isfinite(k.value)) m_Keys.push_back(k);
    // Stable, so keys with equal times keep their given order and make a step in the curve.
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const EaseCurveKey& a, const EaseCurveKey& b) { return a.time < b.time; });
    for (auto& k : m_Keys) {
        if (!std::isfinite(k.inTangent)) k.inTangent = 0;
        if (!std::isfinite(k.outTangent)) k.outTangent = 0;
    }
}

EaseCurve EaseCurve::Linear() { return EaseCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

EaseCurve EaseCurve::EaseInOut() { return EaseCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

float EaseCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0.0f;
    if (std::isnan(time) || time <= m_Keys.front().time) return m_Keys.front().value;
    if (time >= m_Keys.back().time) return m_Keys.back().value;
    auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                               [](float t, const EaseCurveKey& k) { return t < k.time; });
    // The checks against the first and last key guarantee that a key exists on both sides of the
    // time.
    const EaseCurveKey& b = *it;
    const EaseCurveKey& a = *(it - 1);
    double span = static_cast<double>(b.time) - a.time;
    if (span <= 0.0) return b.value;
    double u = (time - a.time) / span;
    double u2 = u * u, u3 = u2 * u;
    double h00 = 2 * u3 - 3 * u2 + 1;
    double h10 = u3 - 2 * u2 + u;
    double h01 = -2 * u3 + 3 * u2;
    double h11 = u3 - u2;
    // Tangents are slopes per unit of time while u runs from 0 to 1, hence the factor span.
    // Linear() at 0.5 gives 0.5 + 0.125 - 0.125 = 0.5.
    return static_cast<float>(h00 * a.value + h10 * span * a.outTangent + h01 * b.value +
                              h11 * span * b.inTangent);
}

EaseFunction EaseCurve::AsEase() const {
    // The function owns a copy, so it may outlive this curve.
    EaseCurve copy = *this;
    return [copy](float t) { return copy.Evaluate(t); };
}

}  // namespace engine
