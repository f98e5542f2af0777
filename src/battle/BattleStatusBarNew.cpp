/*
 * Lays out a row of stage circles and moves a fill between two of them. Init has to run first: it
 * clones the circles and measures the sizes from which SetupBattleStatus derives the fill's start
 * and end. UpdateBar then interpolates between the two until DecreaseBarAfterLose clears
 * m_IsUpdate, which the next SetupBattleStatus sets again.
 */
#include "battle/BattleStatusBarNew.h"

#include <cmath>

#include "battle/CircleStage.h"
#include "battle/GameController.h"
#include "core/Controllers.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace {
float Width(engine::GameObject* g) { return g ? engine::RectTransform::Of(*g).rect().width : 0.0f; }
// Half the chord where a band of height h crosses a circle of diameter d (0 when it misses).
float HalfChord(float d, float h) { return std::sqrt(std::max(0.0f, (d / 2) * (d / 2) - (h / 2) * (h / 2))); }
}  // namespace

void BattleStatusBarNew::Init(int stageLen) {
    m_GameController = Controllers::Get<GameController>();
    m_StageLen = stageLen;
    // Circles of an earlier call go first, so Init can be repeated with another length.
    for (auto& s : m_ListStage)
        if (s) engine::GameObject::Destroy(&s->gameObject());
    m_ListStage.clear();
    if (m_Progress) m_ProgressSize = engine::RectTransform::Of(m_Progress->gameObject()).rect().size();
    CircleStage* stencil = m_StageTemplate.Get();
    if (!stencil || !m_StageParent || stageLen <= 0) return;
    m_SizeStageCircle = Width(&stencil->gameObject());
    m_DeltaCurrent = HalfChord(stencil->GetSizeCurrent(), m_ProgressSize.y);
    m_DeltaUndone = HalfChord(stencil->GetSizeUndone(), m_ProgressSize.y);
    const float pw = Width(m_StageParent.Get());
    for (int i = 0; i < stageLen; ++i) {
        engine::GameObject* g = engine::GameObject::Instantiate(stencil->gameObject(), m_StageParent.Get());
        g->SetActive(true);
        // Five circles on a row 400 wide stand at -200, -100, 0, 100 and 200. A single circle
        // stands in the centre, which also avoids a division by zero.
        const float x = stageLen > 1 ? pw * static_cast<float>(i) / static_cast<float>(stageLen - 1) - pw / 2 : 0.0f;
        engine::RectTransform::Of(*g).SetAnchoredPosition({x, 0});
        auto* circle = g->GetComponent<CircleStage>();
        circle->RebindFrom(*stencil);
        m_ListStage.emplace_back(circle);
    }
}

// The index must lie inside m_ListStage; a circle that no longer exists counts as standing at the
// row's centre.
float BattleStatusBarNew::CircleX(int index) const {
    const CircleStage* c = m_ListStage[static_cast<size_t>(index)].Get();
    // From the fill's left edge: the row is centred on the fill.
    return (c ? engine::RectTransform::Of(c->gameObject()).anchoredPosition().x : 0.0f) + m_ProgressSize.x / 2;
}

void BattleStatusBarNew::SetupBattleStatus(int level) {
    // Also catches an Init that returned early and left the list empty.
    if (m_StageLen <= 0 || static_cast<int>(m_ListStage.size()) != m_StageLen) return;
    // The second modulo keeps the index from going negative: with five circles level 7 gives 1,
    // and level 0 gives 4. The row for level 7 then shows stages 6 to 10.
    const int idx = ((level - 1) % m_StageLen + m_StageLen) % m_StageLen;
    for (int i = 0; i < m_StageLen; ++i) {
        CircleStage* c = m_ListStage[static_cast<size_t>(i)].Get();
        if (!c) continue;
        const int stage = level - idx + i;
        const bool isCurrent = i == idx;
        c->SetStage(stage, isCurrent, i <= idx);
        if (stage % 5 == 0 && stage % 10 != 0) c->SetAsBossStage(isCurrent);
        if (stage % 10 == 0) c->SetAsBonusStage(isCurrent);
    }
    const float fw = m_ProgressSize.x;
    m_StartPosX = CircleX(idx) + m_DeltaCurrent;
    // On a multiple of five, or on the last circle, no next circle follows and the fill runs to
    // its right edge.
    m_EndPosX = level % 5 != 0 && idx + 1 < m_StageLen ? CircleX(idx + 1) - m_DeltaUndone : fw;
    m_SizeStage = m_EndPosX - m_StartPosX;
    if (m_Progress && fw > 0) m_Progress->SetFillAmount(m_StartPosX / fw);
    m_IsUpdate = true;
}

void BattleStatusBarNew::UpdateBar(float remain) {
    if (!m_IsUpdate || !m_Progress || m_ProgressSize.x <= 0) return;
    const float fw = m_ProgressSize.x;
    // With a maximum of 200 and 50 left, the fill stands three quarters of the way from start to
    // end; a maximum of 0 or less holds it at the start.
    m_Progress->SetFillAmount(m_MaxValue <= 0 ? m_StartPosX / fw : (m_StartPosX + (1 - remain / m_MaxValue) * m_SizeStage) / fw);
}

void BattleStatusBarNew::DecreaseBarAfterLose() {
    m_IsUpdate = false;
    if (!m_Progress || m_ProgressSize.x <= 0) return;
    // The tween's functions capture this handle and not `this`, so they can run after the bar is
    // gone.
    engine::Handle<engine::Image> fill = m_Progress;
    engine::Tweens::To([fill] { return fill ? fill->fillAmount() : 0.0f; },
                       [fill](float v) {
                           if (fill) fill->SetFillAmount(v);
                       },
                       m_StartPosX / m_ProgressSize.x, 1.0f);
}

void BattleStatusBarNew::BounceNextLevel(int thisLevel) {
    if (m_StageLen <= 0) return;
    // Stored level 6 gives index 2, where SetupBattleStatus puts shown level 8; stored level 4
    // gives 0, so nothing bounces.
    const int i = (thisLevel + 1) % m_StageLen;
    if (i == 0 || i >= static_cast<int>(m_ListStage.size())) return;
    if (CircleStage* c = m_ListStage[static_cast<size_t>(i)].Get()) c->Bounce();
}
