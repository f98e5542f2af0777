#pragma once
// IP-location client. The region table maps regions, in a fixed order, to the country codes they
// hold; a code found in two regions belongs to the earlier one ("am" to "europe", every "gdpr"
// country to "gdpr"). A request GETs a geolocation service whose JSON answer carries the fields of
// CountryInfoIP; a failure keeps the earlier information and reports false.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/IHttpGet.h"
#include "services/IJsonService.h"
#include "services/IUserLocation.h"

namespace Root {

class UserLocationIP : public IUserLocation {
public:
    static constexpr const char* REQUEST_INFO_URL = "https://ipinfo.quenzo-games.example/json/";
    static constexpr const char* REQUEST_INFO_URL_2 = "https://api.quenzo-games.example/helper/get_country";
    // Regions in order, each with its country codes and (lower-case) names. Single quotes stand
    // for double quotes.
    static const char* const COUNTRY_REGION_DB;

    struct CountryInfoIP {
        std::string ipAddress;
        std::string countryCode;
        std::string countryName;
        std::string region;
        // Members present as strings (or null) are taken; anything else is rejected.
        static CountryInfoIP FromJson(const nlohmann::ordered_json& j);
        nlohmann::ordered_json ToJson() const;
    };

    // `http` carries the request (null: HttpGetUnavailable); `isEditor` tells whether the game
    // runs inside the editor (null: never).
    UserLocationIP(IJsonService& json, std::shared_ptr<IHttpGet> http = nullptr, std::function<bool()> isEditor = {});
    UserLocationIP(const UserLocationIP&) = delete;
    UserLocationIP& operator=(const UserLocationIP&) = delete;

    void RequestInfo(std::function<void(bool)> callback) override;
    std::string GetAddressInfo() override { return m_Info.ipAddress; }
    std::string GetCountryName() override { return m_Info.countryName; }
    std::string GetCountryCode() override { return m_Info.countryCode; }
    std::string GetRegion() override;
    bool IsRegionGDPR() override;
    bool IsHasInfo() override { return m_IsHasInfo; }

    // The region of a country code (any letter case); empty when no region holds it.
    std::string RegionOf(std::string_view countryCode) const;
    // Regions in table order.
    std::vector<std::string> Regions() const;
    // Test and tool access to the held information.
    void SetInfo(CountryInfoIP info) { m_Info = std::move(info); }

private:
    void OnAnswer(const HttpGetResult& result, const std::function<void(bool)>& callback);

    IJsonService* m_Jsoner;
    std::shared_ptr<IHttpGet> m_Http;
    std::function<bool()> m_IsEditor;
    CountryInfoIP m_Info;
    bool m_IsHasInfo = false;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> m_RegionDB;
    std::shared_ptr<UserLocationIP*> m_Self;
};

}  // namespace Root
