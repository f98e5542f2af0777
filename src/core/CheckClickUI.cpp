/*
 * Collects what a UI raycast at the pointer hits; with neither an assigned nor a current event
 * system, the results stay empty and the answer is false.
 */
#include "core/CheckClickUI.h"

#include "engine/Input.h"
#include "engine/ui/PointerEventData.h"

bool CheckClickUI::IsPointerOverUIObject() {
    m_Results.clear();
    engine::EventSystem* es = eventSystem.Get();
    if (!es) es = engine::EventSystem::current();
    if (!es) return false;
    engine::PointerEventData data(es);
    engine::Vector3 p = engine::Input::mousePosition();
    data.position = {p.x, p.y};
    es->RaycastAll(data, m_Results);
    return !m_Results.empty();
}
