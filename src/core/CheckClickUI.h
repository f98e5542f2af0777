#pragma once
// Tells whether the pointer is over an interface element (so that taps on the UI do not also act
// on the game world below it).
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"

class CheckClickUI : public engine::Component {
public:
    // Set in the scene; when unset, the current event system is used.
    engine::Handle<engine::EventSystem> eventSystem;

    // Casts the current pointer position into every interface element; true on at least one hit.
    // Works whether or not the event system is switched on.
    bool IsPointerOverUIObject();

    const std::vector<engine::RaycastResult>& results() const { return m_Results; }

private:
    std::vector<engine::RaycastResult> m_Results;
};
