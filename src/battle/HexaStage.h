#pragma once
// One hexagon stage marker of the arena's chest bar: a done and an undone look, each with the
// stage number, and the undone look's background.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HexaStage : public engine::Cloneable<HexaStage> {
public:
    engine::Handle<engine::GameObject> rect;
    engine::Handle<engine::GameObject> m_DoneObj, m_UndoneObj;
    engine::Handle<engine::Text> m_StageDone, m_StageUnDone;
    engine::Handle<engine::Image> m_UndoneBG;

    void SetStage(int stage, bool isDone);
    // The width of rect, read once.
    float GetSizeCurrent();
    // The undone look grows to 1.5 and shrinks back to 1 in 1 s.
    void Bounce();
    void ClearUndone();
    engine::GameObject* GetRect() const { return rect.Get(); }
    bool IsDone() const { return m_DoneObj && m_DoneObj->activeSelf(); }

private:
    float m_SizeCurrent = -1.0f;
};
