#pragma once
// The event side of the analytics SDK: events with typed parameters, and user properties. Called
// on the main thread once the SDK's start-up module reports it ready.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Root {

struct AnalyticsSdkParameter {
    // The SDK's standard parameter that carries an event's value.
    static constexpr const char* kParameterValue = "value";

    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class IAnalyticsEventSdk {
public:
    virtual ~IAnalyticsEventSdk() = default;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsSdkParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& property) = 0;
};

}  // namespace Root
