#pragma once
// A button that raises a named event on the event bus (with an empty payload) when clicked.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace Quenzo {

class CommonButton : public engine::Component {
public:
    // The button on the same object, looked up on first use and kept.
    engine::Button* button();
    // Replaces every click listener of the button with one that raises `eventName`.
    void SetEvent(std::string eventName);
    const std::string& eventName() const { return m_EventName; }

private:
    engine::Handle<engine::Button> m_Button;
    std::string m_EventName;
};

}  // namespace Quenzo
