// The modules of this build. The desktop build has no mobile SDKs: the SDK stand-ins start up at
// once, analytics go to a JSON-lines file in the data folder, and ads come from the mediation module
// over the local ad network (placeholder ads on a panel of their own). Real modules are plugged in
// here as they are written.
#include "services/ServiceModules.h"

#include "services/AnalyticABTestModule.h"
#include "services/JsonLinesAnalytic.h"
#include "services/AnalyticEventMock.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalSdks.h"
#include "services/MediationAdsModule.h"
#include "services/RestHttpGet.h"

namespace Quenzo {

ServiceModules ServiceModules::Default() {
    ServiceModules m;
    m.socialSdk = [] { return std::make_shared<Root::LocalSocialSdk>(); };
    m.analyticsSdk = [] { return std::make_shared<Root::LocalAnalyticsSdk>(); };
    m.http = [] { return std::make_shared<Root::RestHttpGet>(); };
    m.mediationAds = [](const Root::AdsConfig& config, std::function<void(bool)> afterInit) {
        auto network = std::make_shared<Root::LocalAdNetwork>(Root::LocalAdNetworkOptions::FromSettings());
        auto module = std::make_unique<Root::MediationAdsModule>(std::move(network));
        module->Init(config, true, true, std::move(afterInit));
        return std::unique_ptr<Root::IAdsService>(std::move(module));
    };
    m.analyticSinks = [](const AnalyticSinkContext&) {
        std::vector<std::unique_ptr<IAnalyticEvent>> sinks;
        sinks.push_back(std::make_unique<JsonLinesAnalytic>());
        return sinks;
    };
    m.attribution = nullptr;
    m.abTest = [](Root::IDataService& data) { return std::make_unique<AnalyticABTestModule>(data); };
    return m;
}

}  // namespace Quenzo
