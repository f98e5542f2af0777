/*
 * Switches a stage marker between its done and undone looks and measures its width. Both looks get
 * the number, so either can be shown without another update.
 */
#include "battle/HexaStage.h"

#include <string>

#include "battle/SetShown.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"

void HexaStage::SetStage(int stage, bool isDone) {
    SetShown(m_DoneObj, isDone);
    SetShown(m_UndoneObj, !isDone);
    const std::string number = std::to_string(stage);
    if (engine::Text* t = m_StageDone.Get()) t->text = number;
    if (engine::Text* t = m_StageUnDone.Get()) t->text = number;
}

float HexaStage::GetSizeCurrent() {
    // A negative size means not measured yet. Without rect the result is 0 but is not stored, so a
    // later call tries again.
    if (m_SizeCurrent < 0.0f && rect) {
        m_SizeCurrent = engine::RectTransform::Of(*rect).rect().width;
        engine::Log::Info("Size current:" + std::to_string(m_SizeCurrent));
    }
    return m_SizeCurrent < 0.0f ? 0.0f : m_SizeCurrent;
}

void HexaStage::Bounce() {
    engine::GameObject* undone = m_UndoneObj.Get();
    if (!undone) return;
    // The jump to 1.5 is immediate; only the way back to 1 is animated.
    undone->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    engine::Tweens::Scale(undone->transform(), 1.0f, 1.0f);
    engine::Log::Info("Bounce");
}

void HexaStage::ClearUndone() {
    if (engine::Image* bg = m_UndoneBG.Get()) bg->SetEnabled(false);
}
