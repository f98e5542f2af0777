/*
 * Answers every sign-in question with fixed values and keeps no state. Callbacks run before the
 * call returns, and empty ones are skipped. LogOut changes nothing, so IsLoggedIn stays true after
 * it.
 */
#pragma once
// Placeholder sign-in: every sign-in succeeds at once as the user "Cheater".
#include "services/ILoginService.h"

namespace Root {

class LoginMock : public ILoginService {
public:
    void Login(const std::string&, std::function<void(bool)> callback, bool) override {
        if (callback) callback(true);
    }
    void SubmitName(const std::string&, std::function<void(bool)> callback) override {
        if (callback) callback(true);
    }
    // SubmitName discards the name it is given, so this answer remains false afterwards.
    void IsHaveServerName(std::function<void(bool)> callback) override {
        if (callback) callback(false);
    }
    std::string GetUserId() override { return "Cheater"; }
    std::string GetUserName() override { return "Cheater"; }
    bool IsLoggedIn() override { return true; }
    bool IsSubmitCountry() override { return true; }
    std::string GetCountry() override { return {}; }
    void SubmitCountry(const std::string&) override {}
    void LogOut() override {}
};

}  // namespace Root
