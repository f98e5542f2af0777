#pragma once
// One stage circle of the level bar: done, undone or current look, the level number, and the boss
// and bonus looks with their icons.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CircleStage : public engine::Cloneable<CircleStage> {
public:
    engine::Handle<engine::GameObject> rect;
    engine::Handle<engine::GameObject> m_DoneObj, m_UndoneObj, m_CurrentObj;
    engine::Handle<engine::Image> m_BgDone, m_BgUndone, m_BgCurrent;
    engine::Handle<engine::Text> m_Stage;
    engine::Handle<engine::GameObject> m_Boss, m_Bonus, m_BossIcon, m_BonusIcon;
    engine::Color m_ColorUndone{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Color m_ColorDone{1.0f, 0.8f, 0.2f, 1.0f};

    void SetStage(int stage, bool isCurrent, bool isDone);
    void SetAsBossStage(bool isCurrent);
    void SetAsBonusStage(bool isCurrent);
    // The widths of the current and undone backgrounds, read once.
    float GetSizeCurrent();
    float GetSizeUndone();
    engine::GameObject* GetRect() const { return rect.Get(); }
    // The first shown of the undone, boss and bonus looks (else the undone one) grows to 1.5 and
    // shrinks back to 1 in 1 s; the undone background takes the done colour.
    void Bounce();
    // After a copy: every look of this circle becomes the object at the same place under this
    // circle's object as `stencil`'s look is under the stencil's object.
    void RebindFrom(const CircleStage& stencil);

private:
    void Init();

    float m_SizeCurrent = -1.0f;
    float m_SizeUndone = -1.0f;
};
