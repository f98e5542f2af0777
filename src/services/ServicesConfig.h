#pragma once
// The services configuration asset: ad ids, analytics switches, A/B test definitions.
//
// JSON: an object with the members below by their field names; a missing member keeps its
// default. A member of the wrong type fails the read with std::invalid_argument naming the file
// and the member path (for example "ServicesConfig.json: abTestConfigs[1].ListRandomRatio[0]").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ABTestConfig.h"
#include "services/AdsConfig.h"
#include "services/DailyMissionConfig.h"

namespace Quenzo {

struct PlatformConfig {
    std::string androidID;
    std::string iosID;
};

struct RemoteConfigData {
    std::string keyName;
    std::string remoteKeyAndroid;
    std::string remoteKeyIOS;
    std::string testValue;
};

struct ServicesConfig {
    static constexpr const char* kAssetName = "ServicesConfig.json";

    std::string name = "ServicesConfig";
    int bundleVersion = 1;
    std::vector<ABTestConfig> abTestConfigs;
    bool IsTestNoAnalytic = false;
    bool IsNoAds = false;
    bool IsEditorAdsLoaded = false;
    Root::AdsConfig MediationAdsConfig;
    std::vector<Root::EcpmAdConfig> EcpmAds;
    PlatformConfig attributionConfig;
    std::string GDPR_KEY = "Gdpr";

    // The eCPM waterfall: the first call sorts EcpmAds in place by descending Ecpm (pairwise
    // exchanges, not stable: entries of equal eCPM may change places) and keeps it; later calls
    // return it as it is.
    const std::vector<Root::EcpmAdConfig>& GetEcpmAdsWaterfall();

    // Read by nothing.
    Root::AdsConfig ExtraAdsConfig1;
    Root::AdsConfig ExtraAdsConfig2;
    PlatformConfig extraPlatformConfig;
    std::vector<Root::DailyMissionConfig> dailyMissionConfigs;
    std::string VexaAppId;
    std::string SecretKey;
    bool IsLoginOldNick = false;
    bool isTestRemoteConfig = false;
    std::vector<RemoteConfigData> remoteConfigs;

    // Throws std::invalid_argument (see above); `source` names the file in the message.
    static ServicesConfig FromJson(const nlohmann::ordered_json& j, std::string_view source = kAssetName);
    nlohmann::ordered_json ToJson() const;
    // Reads a file; on failure returns std::nullopt and sets `error` (file and member named).
    static std::optional<ServicesConfig> LoadFile(const std::filesystem::path& file, std::string& error);

private:
    bool m_IsWaterfallSorted = false;
};

}  // namespace Quenzo
