/*
 * Keeps the pointer and selection flags of a widget and derives its visual state from them on
 * request. The event handlers only set or clear flags; currentSelectionState ranks them and
 * currentTint maps the result to a color. Nothing is cached, so a change to the interactable flag
 * or a CanvasGroup shows at the next query.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

Selectable::Selectable(const Selectable& other)
    : Component(other),
      transition(other.transition),
      colors(other.colors),
      targetGraphic(other.targetGraphic),
      m_Interactable(other.m_Interactable) {}

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::AllowsInteraction(gameObject()); }

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

// Null when there is no graphic or when it is of another type.
Image* Selectable::image() const { return dynamic_cast<Image*>(graphic()); }

// The order of the tests is the priority: a widget both pressed and selected reports Pressed, then
// Selected once the button is released.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_PointerDown) return SelectionState::Pressed;
    if (m_HasSelection) return SelectionState::Selected;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::currentTint() const {
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha too, so the default disabled alpha of 0.5 becomes 1 with a
    // multiplier of 2.
    float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Does nothing while the event system is in the middle of a selection change, so selections do
    // not nest.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) {
        EventSystem* es = eventData.eventSystem ? eventData.eventSystem : EventSystem::current();
        if (es) es->SetSelectedGameObject(&gameObject(), &eventData);
    }
    // Recorded even when not interactable; Disabled outranks it until interaction is allowed
    // again.
    m_PointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    m_PointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { m_PointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { m_PointerInside = false; }
void Selectable::OnSelect(BaseEventData&) { m_HasSelection = true; }
void Selectable::OnDeselect(BaseEventData&) { m_HasSelection = false; }

// Drops press and hover so that they do not show when the widget is enabled again. The selection
// flag changes only through OnSelect and OnDeselect.
void Selectable::OnDisable() {
    m_PointerDown = false;
    m_PointerInside = false;
}

}  // namespace engine
