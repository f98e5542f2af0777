#pragma once
// The developer squad upload of the auto-play bot: an account sign-in, then JSON PUTs to nodes of
// a realtime database under the signed-in account's token. The REST clients provide the real
// one; DeveloperUploadUnavailable stands in until then, and tests give a fake.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quenzo {

class IDeveloperUploadClient {
public:
    virtual ~IDeveloperUploadClient() = default;
    // Signs in; `result(true)` once the client holds a token and a user id. Never inside the call.
    virtual void LoginEmail(const std::string& email, const std::string& password, std::function<void(bool)> result) = 0;
    virtual bool IsLogin() = 0;
    virtual std::string UserId() = 0;
    // Creates the database client for the current token (after each successful sign-in).
    virtual void OpenDatabase() = 0;
    virtual bool HasDatabase() = 0;
    // PUTs `json` to the node reached through `nodes` from the database root; the answer is not
    // acted on.
    virtual void Put(const std::vector<std::string>& nodes, const std::string& json) = 0;
};

// Every sign-in fails (answered through the main-thread action queue); nothing is uploaded.
class DeveloperUploadUnavailable : public IDeveloperUploadClient {
public:
    void LoginEmail(const std::string& email, const std::string& password, std::function<void(bool)> result) override;
    bool IsLogin() override { return false; }
    std::string UserId() override { return {}; }
    void OpenDatabase() override {}
    bool HasDatabase() override { return false; }
    void Put(const std::vector<std::string>&, const std::string&) override {}
};

// The developer account and endpoints, from settings (never logged):
//   "dev_account_email", "dev_account_password", "identity_api_key", "dev_database_url".
struct DeveloperAccount {
    static constexpr const char* kDefaultEmail = "autoplay.bot@quenzo-games.example";
    static constexpr const char* kDefaultPassword = "ravolu480715";
    static constexpr const char* kDefaultApiKey = "Kc4Wq8Ne2Rx7Tb5Ym1Pz9Lh3Vd6Gs0Jf8Mu2Ao5";
    static constexpr const char* kDefaultDatabaseUrl = "https://skirmish-dev.quenzo-games.example";

    std::string email;
    std::string password;
    std::string apiKey;
    std::string databaseUrl;

    static DeveloperAccount FromSettings();
};

}  // namespace Quenzo
