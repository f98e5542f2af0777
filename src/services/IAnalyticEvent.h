#pragma once
// One analytics sink. The hub hands every event to each sink in turn; a sink that is not ready
// caches what it receives and replays it from PushCachedEvents.
#include <string>
#include <string_view>

#include "services/AnalyticParams.h"

namespace Quenzo {

class IAnalyticEvent {
public:
    virtual ~IAnalyticEvent() = default;
    virtual void Init() = 0;
    virtual void PushCachedEvents() = 0;
    // `param` may be null.
    virtual void PushEvent(std::string_view eventName, float value, AnalyticParamsPtr param) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;
    virtual bool IsDisable() const = 0;
    virtual void SetIsDisable(bool disable) = 0;
};

// One cached event.
struct AnalyticEventData {
    std::string eventName;
    float value = 1.0f;
    AnalyticParamsPtr param;
};

}  // namespace Quenzo
