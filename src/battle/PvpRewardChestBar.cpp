/*
 * Lays out two rows of stage markers and shows a level on one of them through numbers, done marks
 * and a fill image. Init must come first: it measures the stage parent, sizes the number and flag
 * lists and creates the markers that SetupBattleStatus then updates. The numbers and flags are
 * also kept in plain lists, so the query methods answer without reading the scene.
 */
#include "battle/PvpRewardChestBar.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Looks at direct children only and returns the first with that name, or null.
engine::GameObject* Child(engine::GameObject& parent, const char* name) {
    for (engine::Transform* c : parent.transform().children())
        if (c->gameObject().name == name) return &c->gameObject();
    return nullptr;
}
}  // namespace

// Offsets run from the centre: with width 400 and five stages, index 0 gives -200, index 2 gives 0
// and index 4 gives 200.
float PvpRewardChestBar::MarkerX(int index) const {
    const float w = m_ProgressSize.x;
    if (m_StageLen <= 1) return 0.0f;
    return w * static_cast<float>(index) / static_cast<float>(m_StageLen - 1) - w / 2.0f;
}

void PvpRewardChestBar::Init(int stageLen) {
    for (auto* list : {&m_ListStage, &m_UndoneStages})
        for (auto& h : *list)
            if (engine::GameObject* g = h.Get()) engine::GameObject::Destroy(g);
    m_ListStage.clear();
    m_UndoneStages.clear();
    m_StageLen = stageLen < 0 ? 0 : stageLen;
    engine::GameObject* parent = m_StageParent.Get();
    const float width = parent ? engine::RectTransform::Of(*parent).size().x : 0.0f;
    const float height = parent ? engine::RectTransform::Of(*parent).size().y : 0.0f;
    // MarkerX reads this size and m_StageLen, so both must be set before the loop places markers.
    m_ProgressSize = {width, height};
    m_Numbers.assign(static_cast<std::size_t>(m_StageLen), 0);
    m_Done.assign(static_cast<std::size_t>(m_StageLen), false);
    const engine::GameObject* stage = stageTemplate.Get();
    // Without a template the lists stay sized but no marker exists, so SetupBattleStatus takes its
    // empty branch.
    if (!stage) return;
    for (int i = 0; i < m_StageLen; ++i) {
        const engine::Vector2 at{MarkerX(i), 0.0f};
        // The undone copy keeps the template's own look; only the second copy goes through
        // SetMarker.
        engine::GameObject* undone = engine::GameObject::Instantiate(*stage, m_StateUnDoneParent.Get());
        engine::RectTransform::Of(*undone).SetAnchoredPosition(at);
        undone->SetActive(true);
        m_UndoneStages.push_back(undone);
        engine::GameObject* marker = engine::GameObject::Instantiate(*stage, parent);
        engine::RectTransform::Of(*marker).SetAnchoredPosition(at);
        marker->SetActive(true);
        SetMarker(*marker, i + 1, false);
        m_ListStage.push_back(marker);
    }
}

void PvpRewardChestBar::SetMarker(engine::GameObject& marker, int number, bool done) {
    if (engine::GameObject* text = Child(marker, "Number"))
        if (auto* t = text->GetComponent<engine::Text>()) t->text = engine::NumberText::ToString(static_cast<int32_t>(number));
    if (engine::GameObject* mark = Child(marker, "Done")) mark->SetActive(done);
}

void PvpRewardChestBar::SetupBattleStatus(int level) {
    const int n = static_cast<int>(m_ListStage.size());
    auto set = [this](int i, int number, bool done) {
        m_Numbers[static_cast<std::size_t>(i)] = number;
        m_Done[static_cast<std::size_t>(i)] = done;
        if (engine::GameObject* marker = m_ListStage[static_cast<std::size_t>(i)].Get()) SetMarker(*marker, number, done);
    };
    const float width = m_ProgressSize.x;
    if (level <= 0 || n == 0) {
        for (int i = 0; i < n; ++i) set(i, i + 1, false);
        if (engine::Image* fill = m_Progress.Get()) fill->SetFillAmount(0.0f);
        return;
    }
    // With five markers, level 3 gives s = 2, numbers 1 to 5, the first three done and a fill of
    // 0.5; level 7 is capped to 5, so all are done and the fill is 1.
    level = std::min(level, n);
    const int s = (level - 1) % m_StageLen;
    for (int i = 0; i < n; ++i) set(i, level + i - s, i <= s);
    // The second form avoids dividing by a zero width and gives the same fraction from the
    // indices.
    const float fill = width > 0.0f ? (MarkerX(s) + width / 2.0f) / width : (n > 1 ? static_cast<float>(s) / static_cast<float>(n - 1) : 1.0f);
    if (engine::Image* image = m_Progress.Get()) image->SetFillAmount(fill);
    m_StartPosX = MarkerX(s);
    // The last marker has no successor, so the end equals the start and m_SizeStage is 0.
    m_EndPosX = s + 1 < n ? MarkerX(s + 1) : MarkerX(s);
    m_SizeStage = m_EndPosX - m_StartPosX;
    m_IsUpdate = true;
}

int PvpRewardChestBar::MarkerNumber(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_Numbers.size() ? m_Numbers[static_cast<std::size_t>(index)] : 0;
}

bool PvpRewardChestBar::IsMarkerDone(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_Done.size() && m_Done[static_cast<std::size_t>(index)];
}
