#pragma once
// Analytics sink over the analytics SDK. Ready once the SDK's start-up module reports ready; until
// then events are cached in arrival order (their parameter dictionaries by reference) and user
// properties by name (the last value of a name wins), and PushCachedEvents replays both.
//
// Sent form: the event name with every blank and hyphen replaced by "_"; first the standard
// "value" parameter (the event's value as a double), then the caller's parameters in their order:
// 32- and 64-bit ints as integers, float and double as doubles, strings as strings; other types
// (bool) are left out.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/IAnalyticEvent.h"
#include "services/IAnalyticsEventSdk.h"
#include "services/ISetUpSdkService.h"

namespace Quenzo {

class EventAnalyticModule : public IAnalyticEvent {
public:
    // `analyticsSdk` is the SDK's start-up module (not owned, outlives the sink); `sdk` the SDK's
    // event side. Either may be null: the sink then never becomes ready.
    EventAnalyticModule(Root::ISetUpSdkService* analyticsSdk, std::shared_ptr<Root::IAnalyticsEventSdk> sdk);

    void Init() override {}
    void PushCachedEvents() override;
    void PushEvent(std::string_view eventName, float value, AnalyticParamsPtr param) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;
    bool IsDisable() const override { return m_IsDisable; }
    void SetIsDisable(bool disable) override { m_IsDisable = disable; }

    bool IsReady() const;
    // The SDK form of an event name.
    static std::string SanitizeEventName(std::string_view eventName);
    // The parameters as sent: "value" first, then the supported ones of `param`.
    static std::vector<Root::AnalyticsSdkParameter> BuildParameters(float value, const AnalyticParams* param);

    const std::vector<AnalyticEventData>& CachedEvents() const { return m_ListCachedEvents; }
    const std::vector<std::pair<std::string, std::string>>& CachedProperties() const { return m_CacheSetProperty; }

private:
    std::vector<AnalyticEventData> m_ListCachedEvents;
    Root::ISetUpSdkService* m_AnalyticsSdk;
    std::shared_ptr<Root::IAnalyticsEventSdk> m_Sdk;
    // Name -> value, in the order names were first set.
    std::vector<std::pair<std::string, std::string>> m_CacheSetProperty;
    bool m_IsDisable = false;
};

}  // namespace Quenzo
