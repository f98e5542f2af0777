#pragma once
// Ad mediation ids per platform, and the eCPM waterfall entries, from the services configuration.
#include <string>


namespace Root {

struct AdsPlatformConfig {
    std::string appID;
    std::string interstitialID;
    std::string bannerID;
    std::string rewardID;
};

struct AdsConfig {
    AdsPlatformConfig android;
    AdsPlatformConfig ios;
};

struct EcpmAdConfig {
    AdsConfig Config;
    double Ecpm = 0.0;
};

}  // namespace Root
