/*
 * Keeps a list of handles to toggles and switches members off, either all but one or the whole
 * set. Handles whose toggle is gone are skipped by the loops that read them and dropped at the
 * next UnregisterToggle.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Registering twice keeps a single entry.
    for (auto& h : m_Toggles)
        if (h.Get() == toggle) return;
    m_Toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(m_Toggles, [toggle](const Handle<Toggle>& h) { return !h || h.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Walks a copy, because a listener run by SetIsOn may register or unregister toggles and
    // invalidate iterators into m_Toggles.
    auto list = m_Toggles;
    for (auto& h : list) {
        Toggle* t = h.Get();
        if (!t || t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& h : m_Toggles)
        if (Toggle* t = h.Get(); t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : m_Toggles)
        if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Raised while the toggles go off, then put back to the caller's setting.
    allowSwitchOff = true;
    auto list = m_Toggles;
    for (auto& h : list)
        if (Toggle* t = h.Get()) {
            if (sendCallback)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = old;
}

}  // namespace engine
