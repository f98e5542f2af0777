#pragma once
// Placeholder of the level progress bar: state only. It keeps the stage count, the shown level of
// the last set-up, the enemy side's strength (m_MaxValue) and counts its bounces and decreases;
// the real bar with its circles and fill replaces it.
#include "engine/Component.h"

class BattleStatusBarNew : public engine::Component {
public:
    int m_StageLen = 0;
    float m_MaxValue = -1.0f;
    int shownLevel = 0;
    int bounceLevel = -1;  // the level of the last BounceNextLevel
    int decreaseCount = 0;

    void Init(int stageCount) { m_StageLen = stageCount; }
    void SetupBattleStatus(int level) { shownLevel = level; }
    void SetMaxValue(float value) { m_MaxValue = value; }
    void BounceNextLevel(int level) { bounceLevel = level; }
    void DecreaseBarAfterLose() { ++decreaseCount; }
};
