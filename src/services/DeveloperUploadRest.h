#pragma once
// The developer squad upload over the REST clients: the sign-in client for the account, then a
// realtime-database client under its token, and JSON PUTs to nodes below the database root. The
// database address is the "dev_database_url" setting (DeveloperAccount). Every node name is
// percent-encoded as one path segment, so a user id, level or session text can never leave its
// node. Only the query-less form of an address reaches the log.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/AuthRestClient.h"
#include "services/DatabaseRestClient.h"
#include "services/IDeveloperUploadClient.h"

namespace Quenzo {

class DeveloperUploadRest : public IDeveloperUploadClient {
public:
    DeveloperUploadRest() = default;

    void LoginEmail(const std::string& email, const std::string& password, std::function<void(bool)> result) override;
    bool IsLogin() override { return m_Auth.IsLogin(); }
    std::string UserId() override { return m_Auth.userId(); }
    // Builds the database client for the current token; nothing without a sign-in.
    void OpenDatabase() override;
    bool HasDatabase() override { return m_DB.has_value(); }
    // PUTs `json` to the node; a failure is logged (without the address's query), not retried.
    void Put(const std::vector<std::string>& nodes, const std::string& json) override;

    // Time limit of each request; zero or negative means the web request default.
    void SetTimeout(std::chrono::milliseconds timeout);
    AuthRestClient& Auth() { return m_Auth; }

private:
    AuthRestClient m_Auth;
    std::optional<RemoteDatabaseRest::DatabaseRestClient> m_DB;
    std::chrono::milliseconds m_Timeout{0};
};

}  // namespace Quenzo
