#pragma once
// Keeps at most one of its toggles on.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : Cloneable<ToggleGroup>(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

private:
    std::vector<Handle<Toggle>> m_Toggles;
};

}  // namespace engine
