#pragma once
// Where the player is, from the IP address: country and region ("gdpr", "europe", ...).
#include <functional>
#include <string>

namespace Root {

class IUserLocation {
public:
    virtual ~IUserLocation() = default;
    virtual void RequestInfo(std::function<void(bool)> callback) = 0;
    virtual std::string GetAddressInfo() = 0;
    virtual std::string GetCountryName() = 0;
    virtual std::string GetCountryCode() = 0;
    virtual std::string GetRegion() = 0;
    virtual bool IsRegionGDPR() = 0;
    virtual bool IsHasInfo() = 0;
};

}  // namespace Root
