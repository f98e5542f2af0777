// The modules of this build. The desktop build has no mobile SDKs: the SDK stand-ins start up at
// once, analytics go to a JSON-lines file in the data folder, and ads stay on the placeholder (not loaded).
// Real modules are plugged in here as they are written.
#include "services/ServiceModules.h"

#include "services/AnalyticABTestModule.h"
#include "services/JsonLinesAnalytic.h"
#include "services/AnalyticEventMock.h"
#include "services/LocalSdks.h"
#include "services/RestHttpGet.h"

namespace Quenzo {

ServiceModules ServiceModules::Default() {
    ServiceModules m;
    m.socialSdk = [] { return std::make_shared<Root::LocalSocialSdk>(); };
    m.analyticsSdk = [] { return std::make_shared<Root::LocalAnalyticsSdk>(); };
    m.http = [] { return std::make_shared<Root::RestHttpGet>(); };
    m.mediationAds = nullptr;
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
