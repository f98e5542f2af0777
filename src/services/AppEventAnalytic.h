#pragma once
// Analytics sink over the social SDK's app events. Ready when the SDK reports itself initialised;
// until then events are cached in arrival order and replayed by PushCachedEvents (which does
// nothing while the SDK is still not initialised). Names and parameters go out unchanged, the
// event's value as the value to sum. User properties are not sent.
#include <memory>
#include <vector>

#include "services/IAnalyticEvent.h"
#include "services/IAppEventSdk.h"

namespace Quenzo {

class AppEventAnalytic : public IAnalyticEvent {
public:
    // `sdk` may be null: the sink then never becomes ready.
    explicit AppEventAnalytic(std::shared_ptr<Root::IAppEventSdk> sdk) : m_Sdk(std::move(sdk)) {}

    void Init() override {}
    void PushCachedEvents() override;
    void PushEvent(std::string_view eventName, float value, AnalyticParamsPtr param) override;
    void SetUserProperty(std::string_view, std::string_view) override {}
    bool IsDisable() const override { return m_IsDisable; }
    void SetIsDisable(bool disable) override { m_IsDisable = disable; }

    bool IsReady() const { return m_Sdk && m_Sdk->IsInitialized(); }
    const std::vector<AnalyticEventData>& CachedEvents() const { return m_ListCachedEvents; }

private:
    std::vector<AnalyticEventData> m_ListCachedEvents;
    std::shared_ptr<Root::IAppEventSdk> m_Sdk;
    bool m_IsDisable = false;
};

}  // namespace Quenzo
