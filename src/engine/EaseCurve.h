#pragma once
// An ease drawn as a curve: keys of (time, value) with in and out slopes, evaluated with cubic
// Hermite segments between keys and held flat before the first and after the last key.
// A tween eased by a curve reads the curve at its progress (0 to 1).
#include <vector>

#include "engine/Ease.h"

namespace engine {

struct EaseCurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class EaseCurve {
public:
    EaseCurve() = default;
    // Keys are sorted by time; keys with a non-finite time or value are dropped.
    explicit EaseCurve(const std::vector<EaseCurveKey>& keys);
    // Straight line from (0, 0) to (1, 1).
    static EaseCurve Linear();
    // From (0, 0) to (1, 1) with a flat slope at both ends.
    static EaseCurve EaseInOut();

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<EaseCurveKey>& keys() const { return m_Keys; }
    EaseFunction AsEase() const;

private:
    std::vector<EaseCurveKey> m_Keys;
};

}  // namespace engine
