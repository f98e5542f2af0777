#pragma once
// The attribution SDK's module: starts the SDK with the platform's app token (the sandbox
// environment when the engine-store int "AttributionSandbox" is 1, else production; SDK logging
// off, no sending in the background, no event buffering, no deferred deep link). The hub keeps it
// beside the analytics sinks, not among them.
//
// It tracks an event only when the event name is mapped to an SDK token in DictEvent (which the
// game never fills, so nothing is tracked); names in the revenue list carry the value as revenue
// in "USD".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/IAnalyticEvent.h"
#include "services/IAttributionSdk.h"

namespace Quenzo {

class AttributionAnalyticModule : public IAnalyticEvent {
public:
    // Engine-store int key of the sandbox switch (1 = sandbox).
    static constexpr const char* SANDBOX_KEY = "AttributionSandbox";
    static constexpr const char* kRevenueCurrency = "USD";

    // `sdk` may be null (a build without the SDK): nothing is started or tracked.
    AttributionAnalyticModule(std::string androidID, std::string iosID, std::shared_ptr<Root::IAttributionSdk> sdk);

    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view eventName, float value, AnalyticParamsPtr param) override;
    void SetUserProperty(std::string_view, std::string_view) override {}
    bool IsDisable() const override { return m_IsDisable; }
    void SetIsDisable(bool disable) override { m_IsDisable = disable; }

    void PushEventFullAd() {}
    void PushEventRewardAd() {}
    void SetListEventRev(std::vector<std::string> list) { m_ListEventRev = std::move(list); }

    const std::string& AppToken() const { return m_AppToken; }

    // Event name -> SDK event token; absent until someone maps events.
    std::optional<std::map<std::string, std::string, std::less<>>> DictEvent;

private:
    std::shared_ptr<Root::IAttributionSdk> m_Sdk;
    std::string m_AppToken;
    std::vector<std::string> m_ListEventRev;
    bool m_IsDisable = false;
};

}  // namespace Quenzo
