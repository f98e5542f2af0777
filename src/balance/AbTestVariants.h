#pragma once
// The A/B steps after the concluded results: the variants that the install holds for the running
// tests, the install markers of two tests, the remote settings and the final override. They run
// only when the services configuration defines at least one test.
//
// Stores (through the service hub): the A/B module answers HasValue / GetValue for a key (a key
// whose test is not registered answers the caller's default); the install markers are bools of
// the protected store, written (and saved) when set; the remote settings are the plain store's
// "TimeFullAd" (float) and "RateUs" (int).
#include <string_view>

#include "balance/AbTestContext.h"

namespace Quenzo {
class IAnalyticABTestService;
class ServicesController;
struct ABTestConfig;
}  // namespace Quenzo
namespace Root {
class IDataService;
}

class AbTestVariants {
public:
    static constexpr const char* USER_AFTER_20200408 = "User_After_20200408";
    static constexpr const char* USER_AFTER_20200506 = "User_After_20200506";
    static constexpr const char* REMOTE_TIME_FULL_AD = "TimeFullAd";
    static constexpr const char* REMOTE_RATE_US = "RateUs";

    // The newest configured test (the last definition), or null when there is none.
    static const Quenzo::ABTestConfig* NewestTest(Quenzo::ServicesController& services);

    // Steps 5, 6, 7 in order (the console entry and the override are the caller's steps 8 and 9).
    static void ApplyLiveVariants(AbTestContext& c, Quenzo::IAnalyticABTestService& abTest);
    static void ApplyInstallMarkers(AbTestContext& c, Quenzo::IAnalyticABTestService& abTest, Root::IDataService& secure,
                                    bool isNewInstall);
    static void SetRemoteConfigData(AbTestContext& c, Root::IDataService& remote);
    // The flags that always win: no ad-free subscription, unit pooling on, no bonus-boss levels.
    static void OverrideAB(Quenzo::Game& game);

    // The variant appliers.
    static void UpdateAbValue20191007(AbTestContext& c, int v);
    static void UpdateAbTestBrantic20200429(AbTestContext& c, int v);
    static void UpdateAbTestBrantic20200506(AbTestContext& c, int v) { UpdateAbTestBrantic20200429(c, v); }
    static void UpdateAbTestBrantic20200603(int v);
    static void ResultAbValueBrantic20200506ForOldUser(AbTestContext& c);
};
