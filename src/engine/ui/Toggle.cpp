/*
 * Flips a switch on click or submit and keeps its graphic and its group in step; changes to the
 * state go through Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::Toggle(const Toggle& other) : Cloneable<Toggle, Selectable>(other), graphic(other.graphic), m_IsOn(other.m_IsOn) {}

ToggleGroup* Toggle::group() const { return m_Group.Get(); }

// Leaves the old group before joining the new one. An inactive toggle only stores the group and
// registers in OnEnable.
void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = m_Group.Get()) old->UnregisterToggle(this);
    m_Group = Handle<ToggleGroup>(g);
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (m_IsOn) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = m_Group.Get()) g->RegisterToggle(this);
    UpdateGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = m_Group.Get()) g->UnregisterToggle(this);
}

// Turning off the last active toggle of a group that forbids it puts m_IsOn back to true. The
// state then equals the one before, so onValueChanged stays silent.
void Toggle::Set(bool value, bool notify) {
    if (m_IsOn == value) return;
    bool before = m_IsOn;
    m_IsOn = value;
    if (ToggleGroup* g = m_Group.Get(); g && isActiveAndEnabled()) {
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            m_IsOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    UpdateGraphic();
    if (notify && m_IsOn != before) onValueChanged.Invoke(m_IsOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(m_IsOn);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

}  // namespace engine
