/*
 * Shows one talent's state in its cell and passes presses on to whoever set the callback. Awake
 * wires the button once; the other methods are called from outside as the level, the grid layout
 * or the tooltip needs them.
 */
#include "battle/TalentItemUI.h"

#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void TalentItemUI::Awake() {
    if (engine::Text* t = descriptionTemp.Get()) t->text = TalentTypes::Name(talentType);
    if (engine::Button* b = buttonTalent.Get()) {
        // The listener holds a handle, so a press after the cell is gone does nothing. The
        // callback is looked up at the press, so it may be set after Awake.
        engine::Handle<TalentItemUI> self(this);
        b->onClick.AddListener([self] {
            TalentItemUI* cell = self.Get();
            if (cell && cell->onClickButtonTalent) cell->onClickButtonTalent();
        });
    }
}

void TalentItemUI::SetLevel(int level, bool isMax) {
    const bool locked = level == 0;
    if (engine::GameObject* lock = lockIcon.Get()) lock->SetActive(locked);
    if (engine::Button* b = buttonTalent.Get())
        if (engine::Graphic* g = b->graphic()) g->raycastTarget = !locked;
    if (engine::Text* t = levelText.Get()) {
        t->gameObject().SetActive(level > 0);
        t->text = isMax ? "MAX" : "Level\n" + engine::NumberText::ToString(static_cast<int32_t>(level));
    }
}

engine::RectTransform& TalentItemUI::Rect() {
    if (!m_Rect) m_Rect = &engine::RectTransform::Of(gameObject());
    return *m_Rect;
}

void TalentItemUI::SetAbTestTalent(bool isHaveTalentDispactUnit) {
    Rect().SetAnchoredPosition(isHaveTalentDispactUnit ? anchorPos9 : anchorPos8);
}

void TalentItemUI::EffectBounce() {
    // Two bounces would both write the scale. Killing the old one and resetting to 1 also keeps an
    // interrupted bounce from starting at, say, 1.07.
    if (m_TweenBounce) m_TweenBounce.Kill();
    transform().SetLocalScale(engine::Vector3::One());
    m_TweenBounce = engine::Tweens::CreateSequence();
    m_TweenBounce.Append(engine::Tweens::Scale(transform(), kBounceScale, kBounceSeconds))
        .Append(engine::Tweens::Scale(transform(), 1.0f, kBounceSeconds));
}

engine::Vector3 TalentItemUI::TooltipPosition() {
    // The centre anchor is the default for a type that is neither Left nor Right.
    const engine::Handle<engine::GameObject>* anchor = &tooltipPositionCenter;
    if (tooltipBackgroundType == TooltipBackgroundType::Left) anchor = &tooltipPositionLeft;
    if (tooltipBackgroundType == TooltipBackgroundType::Right) anchor = &tooltipPositionRight;
    if (engine::GameObject* g = anchor->Get()) return g->transform().position();
    return transform().position();
}
