#pragma once
// The level progress bar: a row of stage circles for the levels of the current group (five), the
// current one marked, every fifth level a boss stage and every tenth a bonus stage, and a fill
// from the current circle's outline to the next one's.
//
// Positions along the fill are measured from its left edge (FW its width, FH its height); the
// circles stand on a row PW wide centred on the fill, circle i at PW x i / (n - 1) - PW / 2. Where
// the fill's edge meets a circle of width D: sqrt((D / 2)^2 - (FH / 2)^2) from its centre.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"

class CircleStage;
class GameController;

class BattleStatusBarNew : public engine::Cloneable<BattleStatusBarNew> {
public:
    engine::Handle<CircleStage> m_StageTemplate;
    engine::Handle<engine::Image> m_Progress;
    engine::Handle<engine::GameObject> m_StageParent;
    float m_MaxValue = -1.0f;

    // Creates `stageLen` circles under the stage parent.
    void Init(int stageLen);
    // Marks the circles around the shown level `level` and fills up to the current one.
    void SetupBattleStatus(int level);
    void SetMaxValue(float value) { m_MaxValue = value; }
    // The fill by the enemy strength left (while the bar updates).
    void UpdateBar(float remain);
    // The fill eases back to the current circle in 1 s and stops following the battle.
    void DecreaseBarAfterLose();
    // The circle of the level after stored level `thisLevel` bounces, unless it opens a new group.
    void BounceNextLevel(int thisLevel);

    const std::vector<engine::Handle<CircleStage>>& stages() const { return m_ListStage; }
    float startPosX() const { return m_StartPosX; }
    float endPosX() const { return m_EndPosX; }

private:
    float CircleX(int index) const;

    std::vector<engine::Handle<CircleStage>> m_ListStage;
    int m_StageLen = 0;
    float m_SizeStageCircle = 0.0f;
    float m_SizeStage = 0.0f;
    engine::Handle<GameController> m_GameController;
    float m_StartPosX = 0.0f;
    float m_EndPosX = 0.0f;
    engine::Vector2 m_ProgressSize;
    float m_DeltaCurrent = 0.0f;
    float m_DeltaUndone = 0.0f;
    bool m_IsUpdate = false;
};
