#pragma once
// The attribution SDK: started once with an app token and an environment, then tracks events by
// their SDK token, optionally with revenue. Called on the main thread.
#include <string>

namespace Root {

enum class AttributionEnvironment { Sandbox = 0, Production = 1 };
enum class AttributionLogLevel { Verbose = 0, Info = 1, Warning = 2, Error = 3, Suppress = 4 };

struct AttributionSdkConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Suppress;
    bool sendInBackground = false;
    bool eventBufferingEnabled = false;
    bool launchDeferredDeeplink = false;
};

struct AttributionSdkEvent {
    std::string eventToken;
    bool hasRevenue = false;
    double revenue = 0.0;
    std::string currency;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void Start(const AttributionSdkConfig& config) = 0;
    virtual void TrackEvent(const AttributionSdkEvent& event) = 0;
    virtual std::string SdkVersion() = 0;
};

}  // namespace Root
