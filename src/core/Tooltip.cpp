/*
 * Shows and hides a tooltip by scaling its panel, with one tween handle shared by both directions.
 * Each part is looked up through its handle and skipped when it is gone, so a partly wired tooltip
 * still works.
 */
#include "core/Tooltip.h"

#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void Tooltip::Awake() {
    HideToolTip();
    if (engine::Button* b = buttonBackgroundClick.Get()) {
        // The listener holds a handle instead of a raw pointer, so a tap after the tooltip is gone
        // finds null and does nothing.
        engine::Handle<Tooltip> self(this);
        b->onClick.AddListener([self] {
            if (Tooltip* t = self.Get()) t->HideToolTip();
        });
    }
}

void Tooltip::SetBackgroundCatchesTaps(bool catches) {
    engine::Button* b = buttonBackgroundClick.Get();
    if (!b) return;
    if (engine::Graphic* g = b->graphic()) g->raycastTarget = catches;
}

void Tooltip::ScaleTo(float scale) {
    // The running tween is killed first; otherwise a hide and a show in quick succession would
    // both drive the panel's scale.
    if (m_ToolTipScaleTween) m_ToolTipScaleTween.Kill();
    m_ToolTipScaleTween = engine::Tween();
    engine::GameObject* panel = toolTipObject.Get();
    if (!panel) return;
    m_ToolTipScaleTween = engine::Tweens::Scale(panel->transform(), scale, kScaleSeconds);
}

void Tooltip::ShowToolTip(engine::Vector3 position, TooltipBackgroundType type, const std::string& title,
                          const std::string& content) {
    if (engine::Text* t = textTitle.Get()) t->text = title;
    if (engine::Text* t = textContent.Get()) t->text = content;
    SetBackgroundCatchesTaps(true);
    engine::GameObject* panel = toolTipObject.Get();
    if (panel) panel->SetActive(true);
    if (engine::GameObject* g = backgroundCenter.Get()) g->SetActive(type == TooltipBackgroundType::Center);
    if (engine::GameObject* g = backgroundLeft.Get()) g->SetActive(type == TooltipBackgroundType::Left);
    if (engine::GameObject* g = backgroundRight.Get()) g->SetActive(type == TooltipBackgroundType::Right);
    if (panel) {
        if (auto* r = engine::RectTransform::Find(*panel))
            r->SetPosition(position);
        else
            panel->transform().SetPosition(position);
        // Starting from zero makes the panel grow in full even when it was already open.
        panel->transform().SetLocalScale(engine::Vector3::Zero());
    }
    ScaleTo(1.0f);
}

// The panel stays active and only shrinks to zero; taps pass through the background at once,
// before the shrinking ends.
void Tooltip::HideToolTip() {
    SetBackgroundCatchesTaps(false);
    ScaleTo(0.0f);
}
