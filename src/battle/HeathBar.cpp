/*
 * Keeps a health bar's size and place in step with the ratio it is given, measured from the pose
 * saved in Awake, which must therefore run before SetPercentage.
 */
#include "battle/HeathBar.h"

#include <cmath>

#include "engine/Transform.h"

void HeathBar::Awake() {
    m_InitPosition = transform().localPosition();
    m_InitScale = transform().localScale();
    m_InitRotation = transform().eulerAngles();
}

void HeathBar::SetPercentage(float percentage) {
    const float p = std::isnan(percentage) ? 0.0f : engine::Mathf::Clamp01(percentage);
    m_Percentage = p;
    // At p = 0.25 the bar sits at x = 1.125 with a quarter of its initial width.
    transform().SetLocalPosition({(1.0f - p) * 1.5f, m_InitPosition.y, m_InitPosition.z});
    transform().SetLocalScale({m_InitScale.x * p, m_InitScale.y, m_InitScale.z});
}

void HeathBar::Update() { transform().SetEulerAngles(m_InitRotation); }
