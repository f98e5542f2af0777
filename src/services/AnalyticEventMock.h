#pragma once
// Placeholder sink: writes every event and user property to the log.
#include "services/IAnalyticEvent.h"

namespace Quenzo {

class AnalyticEventMock : public IAnalyticEvent {
public:
    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view eventName, float value, AnalyticParamsPtr param) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;
    bool IsDisable() const override { return false; }
    void SetIsDisable(bool) override {}
};

}  // namespace Quenzo
