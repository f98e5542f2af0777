/*
 * Logs the event name, then a key line and a value line for each parameter; the numeric event
 * value is not written. A null parameter pointer ends the output after the name.
 */
#include "services/AnalyticEventMock.h"

#include "engine/Log.h"

namespace Quenzo {

void AnalyticEventMock::PushEvent(std::string_view eventName, float, AnalyticParamsPtr param) {
    engine::Log::Info("AnalyticMockEvent: " + std::string(eventName));
    if (!param) return;
    for (const auto& [key, value] : param->Entries()) {
        engine::Log::Info("Param key: " + key);
        engine::Log::Info("Param value: " + AnalyticParams::Text(value));
    }
}

void AnalyticEventMock::SetUserProperty(std::string_view name, std::string_view property) {
    engine::Log::Info("AnalyticMock SetUserProperty: " + std::string(name) + "; " + std::string(property));
}

}  // namespace Quenzo
