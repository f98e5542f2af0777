/*
 * Registers a listener under the first entry of its event type, appending a new entry only when no
 * existing one matches.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData&)> listener) {
    for (auto& e : triggers)
        if (e.eventID == type) {
            e.callback.AddListener(std::move(listener));
            return;
        }
    Entry e;
    e.eventID = type;
    e.callback.AddListener(std::move(listener));
    triggers.push_back(std::move(e));
}

}  // namespace engine
