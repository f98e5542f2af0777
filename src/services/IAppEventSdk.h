#pragma once
// The app-event logging of the social SDK: an event name, a value to sum and a parameter
// dictionary. Called on the main thread.
#include <string>

#include "services/AnalyticParams.h"

namespace Root {

class IAppEventSdk {
public:
    virtual ~IAppEventSdk() = default;
    // The SDK has started (app events may be logged).
    virtual bool IsInitialized() = 0;
    // `parameters` may be null.
    virtual void LogAppEvent(const std::string& name, float valueToSum, const Quenzo::AnalyticParams* parameters) = 0;
};

}  // namespace Root
