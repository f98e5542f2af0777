/*
 * Sends events and user properties to an analytics SDK, or holds them back while it is not ready.
 * PushEvent and SetUserProperty test readiness on each call and otherwise fill their own cache.
 * Becoming ready triggers nothing here: a caller has to run PushCachedEvents, which feeds both
 * caches through the same two methods. An event pushed after readiness but before that replay
 * therefore reaches the SDK ahead of older ones.
 */
#include "services/EventAnalyticModule.h"

#include "engine/Log.h"
#include "engine/NumberText.h"

namespace Quenzo {

EventAnalyticModule::EventAnalyticModule(Root::ISetUpSdkService* analyticsSdk,
                                         std::shared_ptr<Root::IAnalyticsEventSdk> sdk)
    : m_AnalyticsSdk(analyticsSdk), m_Sdk(std::move(sdk)) {}

bool EventAnalyticModule::IsReady() const { return m_Sdk && m_AnalyticsSdk && m_AnalyticsSdk->IsReady(); }

std::string EventAnalyticModule::SanitizeEventName(std::string_view eventName) {
    std::string name(eventName);
    // "level-up now" becomes "level_up_now"; other characters pass unchanged.
    for (char& c : name)
        if (c == ' ' || c == '-') c = '_';
    return name;
}

std::vector<Root::AnalyticsSdkParameter> EventAnalyticModule::BuildParameters(float value, const AnalyticParams* param) {
    std::vector<Root::AnalyticsSdkParameter> out;
    out.push_back({Root::AnalyticsSdkParameter::kParameterValue, static_cast<double>(value)});
    if (!param) return out;
    for (const auto& [key, v] : param->Entries()) {
        engine::Log::Info("Analytics param type: " + AnalyticParams::TypeName(v));
        // get_if matches only the exact type held, so a 32-bit value never reaches the 64-bit
        // branch and needs its own widening.
        if (const auto* i = std::get_if<int32_t>(&v))
            out.push_back({key, static_cast<int64_t>(*i)});
        else if (const auto* l = std::get_if<int64_t>(&v))
            out.push_back({key, *l});
        else if (const auto* f = std::get_if<float>(&v))
            out.push_back({key, static_cast<double>(*f)});
        else if (const auto* d = std::get_if<double>(&v))
            out.push_back({key, *d});
        else if (const auto* s = std::get_if<std::string>(&v))
            out.push_back({key, *s});
        // Anything else (bool) is not sent.
    }
    return out;
}

void EventAnalyticModule::PushEvent(std::string_view eventName, float value, AnalyticParamsPtr param) {
    if (!IsReady()) {
        engine::Log::Info("Push Analytics Event Failed: " + std::string(eventName));
        // The name is cached as given and converted only when sent. The dictionary is shared, so a
        // change made to it before the replay is sent too.
        m_ListCachedEvents.push_back({std::string(eventName), value, std::move(param)});
        return;
    }
    const std::string name = SanitizeEventName(eventName);
    std::vector<Root::AnalyticsSdkParameter> parameters = BuildParameters(value, param.get());
    engine::Log::Info("Analytics event: " + name + " value: " + engine::NumberText::ToString(value));
    m_Sdk->LogEvent(name, parameters);
}

void EventAnalyticModule::SetUserProperty(std::string_view name, std::string_view property) {
    if (IsReady()) {
        m_Sdk->SetUserProperty(std::string(name), std::string(property));
        return;
    }
    // Setting "level" to 3 and then to 4 leaves one entry, at its first position, with 4.
    for (auto& entry : m_CacheSetProperty) {
        if (entry.first == name) {
            entry.second = std::string(property);
            return;
        }
    }
    m_CacheSetProperty.emplace_back(std::string(name), std::string(property));
}

void EventAnalyticModule::PushCachedEvents() {
    if (!m_ListCachedEvents.empty()) {
        engine::Log::Info("Analytics cached events: " +
                          engine::NumberText::ToString(static_cast<int64_t>(m_ListCachedEvents.size())));
        // The list is taken out before the loop because PushEvent can append to the member, which
        // would invalidate an iteration over it.
        std::vector<AnalyticEventData> events = std::move(m_ListCachedEvents);
        m_ListCachedEvents.clear();
        // An event pushed while still not ready goes back into the cache.
        for (auto& e : events) PushEvent(e.eventName, e.value, e.param);
    }
    if (!m_CacheSetProperty.empty()) {
        engine::Log::Info("Analytics cached user properties: " +
                          engine::NumberText::ToString(static_cast<int64_t>(m_CacheSetProperty.size())));
        auto properties = std::move(m_CacheSetProperty);
        // The explicit clear gives the moved-from member a known empty state before
        // SetUserProperty may refill it.
        m_CacheSetProperty.clear();
        for (const auto& [name, property] : properties) SetUserProperty(name, property);
    }
}

}  // namespace Quenzo
