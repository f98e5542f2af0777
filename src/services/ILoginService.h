#pragma once
// Player sign-in with a display name and a country (no real service in this game).
#include <functional>
#include <string>

namespace Root {

class ILoginService {
public:
    virtual ~ILoginService() = default;
    virtual void Login(const std::string& name, std::function<void(bool)> callback, bool isOldNick) = 0;
    virtual void SubmitName(const std::string& name, std::function<void(bool)> callback) = 0;
    virtual void IsHaveServerName(std::function<void(bool)> callback) = 0;
    virtual std::string GetUserId() = 0;
    virtual std::string GetUserName() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual bool IsSubmitCountry() = 0;
    virtual std::string GetCountry() = 0;
    virtual void SubmitCountry(const std::string& country) = 0;
    virtual void LogOut() = 0;
};

}  // namespace Root
