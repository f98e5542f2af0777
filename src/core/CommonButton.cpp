/*
 * Ties a button's click to a named event: SetEvent replaces the listeners added to the button with
 * one that raises its own copy of the name.
 */
#include "core/CommonButton.h"

#include "core/EventController.h"
#include "engine/GameObject.h"

namespace Quenzo {

engine::Button* CommonButton::button() {
    if (!m_Button.Get()) m_Button = engine::Handle<engine::Button>(gameObject().GetComponent<engine::Button>());
    return m_Button.Get();
}

void CommonButton::SetEvent(std::string eventName) {
    m_EventName = std::move(eventName);
    engine::Button* b = button();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([name = m_EventName] { EventController::RaiseEvent(name); });
}

}  // namespace Quenzo
