#pragma once
// The arena chest's five-stage bar: a row of stage markers over a fill image. A marker is a copy
// of the stage template with a "Number" text and a "Done" mark below it; each stage has one copy
// for the undone row and one for the row that shows progress.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class PvpRewardChestBar : public engine::Component {
public:
    engine::Handle<engine::GameObject> stageTemplate;
    engine::Handle<engine::Image> m_Progress;  // a filled image
    engine::Handle<engine::GameObject> m_StageParent;
    engine::Handle<engine::GameObject> m_StateUnDoneParent;
    std::vector<engine::Handle<engine::GameObject>> m_ListStage;
    int m_StageLen = 0;
    float m_SizeStageCircle = 0.0f;
    float m_MaxValue = 0.0f;
    float m_SizeStage = 0.0f;
    float m_StartPosX = 0.0f;
    float m_EndPosX = 0.0f;
    engine::Vector2 m_ProgressSize;
    float m_DeltaCurrent = 0.0f;
    float m_DeltaUndone = 0.0f;
    bool m_IsUpdate = false;

    // Builds the markers, spread over the stage parent's width W at x = W i / (n - 1) - W / 2 (a
    // single marker at the centre). A second Init builds them again.
    void Init(int stageLen);
    bool IsMaxStage(int level) const { return level >= static_cast<int>(m_ListStage.size()); }
    // Level 0: markers numbered 1, 2, ..., none done, no fill. Otherwise, with the level capped at the
    // marker count and s = (level - 1) mod n: marker i shows level + i - s and is done up to s; the
    // fill reaches marker s ((x of s + W / 2) / W).
    void SetupBattleStatus(int level);

    // What a marker shows.
    int MarkerNumber(int index) const;
    bool IsMarkerDone(int index) const;

private:
    static void SetMarker(engine::GameObject& marker, int number, bool done);
    float MarkerX(int index) const;

    std::vector<engine::Handle<engine::GameObject>> m_UndoneStages;
    std::vector<int> m_Numbers;
    std::vector<bool> m_Done;
};
