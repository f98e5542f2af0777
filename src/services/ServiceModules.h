#pragma once
// How the service hub builds the modules that stand for outside SDKs and networks. The hub asks
// these factories during its binding step and InitServices; ServiceModules::Default() (in
// ServiceModules.cpp) gives the modules of this build. A factory that is empty, or returns null,
// leaves the hub's placeholder in place. Tests replace them through ServicesController::Modules().
#include <functional>
#include <memory>
#include <vector>

#include "services/AdsConfig.h"
#include "services/IAdsService.h"
#include "services/IAnalyticABTestService.h"
#include "services/IAnalyticEvent.h"
#include "services/IAnalyticsSdk.h"
#include "services/IDataService.h"
#include "services/IHttpGet.h"
#include "services/ISetUpSdkService.h"
#include "services/ISocialSdk.h"
#include "services/ServicesConfig.h"

namespace Quenzo {

// What the analytics sinks are built from.
struct AnalyticSinkContext {
    Root::ISetUpSdkService* socialSdkSetUp = nullptr;
    Root::ISetUpSdkService* analyticsSdkSetUp = nullptr;
    std::shared_ptr<Root::ISocialSdk> socialSdk;
    std::shared_ptr<Root::IAnalyticsSdk> analyticsSdk;
};

struct ServiceModules {
    // The SDKs of this build.
    std::function<std::shared_ptr<Root::ISocialSdk>()> socialSdk;
    std::function<std::shared_ptr<Root::IAnalyticsSdk>()> analyticsSdk;
    // The request carrier of the server-time and IP-location modules.
    std::function<std::shared_ptr<Root::IHttpGet>()> http;
    // The ad mediation module outside the editor, started with the configuration; it calls
    // `afterInit(true)` once started (false when it cannot start).
    std::function<std::unique_ptr<Root::IAdsService>(const Root::AdsConfig& config, std::function<void(bool)> afterInit)>
        mediationAds;
    // The analytics sinks outside the editor (without IsTestNoAnalytic), in push order.
    std::function<std::vector<std::unique_ptr<IAnalyticEvent>>(const AnalyticSinkContext& context)> analyticSinks;
    // The attribution SDK module (kept by the hub, not a sink).
    std::function<std::unique_ptr<IAnalyticEvent>(const PlatformConfig& attribution)> attribution;
    // The A/B assignment over the plain store.
    std::function<std::unique_ptr<IAnalyticABTestService>(Root::IDataService& dataNormal)> abTest;

    static ServiceModules Default();
};

}  // namespace Quenzo
