#include "services/AppEventAnalytic.h"

#include "engine/Log.h"
#include "engine/NumberText.h"

namespace Quenzo {

void AppEventAnalytic::PushEvent(std::string_view eventName, float value, AnalyticParamsPtr param) {
    if (!IsReady()) {
        engine::Log::Info("Push App Event Failed: " + std::string(eventName));
        m_ListCachedEvents.push_back({std::string(eventName), value, std::move(param)});
        return;
    }
    const std::string name(eventName);
    engine::Log::Info("App event: " + name + " value: " + engine::NumberText::ToString(value));
    m_Sdk->LogAppEvent(name, value, param.get());
}

void AppEventAnalytic::PushCachedEvents() {
    if (!IsReady() || m_ListCachedEvents.empty()) return;
    engine::Log::Info("App event cached events: " +
                      engine::NumberText::ToString(static_cast<int64_t>(m_ListCachedEvents.size())));
    // Taken out first: the SDK is ready, so nothing goes back into the cache, and an event pushed
    // from inside the SDK call is not lost by the clear.
    std::vector<AnalyticEventData> events = std::move(m_ListCachedEvents);
    m_ListCachedEvents.clear();
    for (auto& e : events) PushEvent(e.eventName, e.value, e.param);
}

}  // namespace Quenzo
