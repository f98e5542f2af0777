#pragma once
// A unit's health bar: SetPercentage shrinks the bar toward one end, and every frame the bar keeps
// the world rotation it woke with, so it does not turn with the unit. The bar shows the hit-point
// ratio it is given, clamped to [0, 1] (overkill would mirror it); it does not drift between hits.
#include "engine/Component.h"
#include "engine/Math.h"

class HeathBar : public engine::Cloneable<HeathBar> {
public:
    // Local position ((1 - p) x 1.5, initial y, initial z), local scale (initial x scale x p,
    // initial y, initial z), with p clamped to [0, 1] (NaN shows as 0).
    void SetPercentage(float percentage);
    float percentage() const { return m_Percentage; }

    void Awake() override;
    void Update() override;

private:
    float m_Percentage = 1.0f;
    engine::Vector3 m_InitPosition{};
    engine::Vector3 m_InitScale{1, 1, 1};
    engine::Vector3 m_InitRotation{};
};
