/*
 * Answers a sign-in with failure where the build has no network client, and fills the developer
 * account from settings, each with a built-in fallback.
 */
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Settings.h"
#include "services/IDeveloperUploadClient.h"

namespace Quenzo {

void DeveloperUploadUnavailable::LoginEmail(const std::string&, const std::string&, std::function<void(bool)> result) {
    engine::Log::Info("developer upload: no network client in this build");
    if (!result) return;
    // Posting the failure keeps the callback from running inside LoginEmail, so the caller
    // finishes its own step before it hears the answer.
    engine::MainThreadQueue::Post([result = std::move(result)] { result(false); });
}

DeveloperAccount DeveloperAccount::FromSettings() {
    DeveloperAccount a;
    a.email = engine::Settings::GetString("dev_account_email", kDefaultEmail);
    a.password = engine::Settings::GetString("dev_account_password", kDefaultPassword);
    a.apiKey = engine::Settings::GetString("identity_api_key", kDefaultApiKey);
    a.databaseUrl = engine::Settings::GetString("dev_database_url", kDefaultDatabaseUrl);
    return a;
}

}  // namespace Quenzo
