/*
 * Signs in, opens a database under the resulting token and sends JSON to nodes in it. The order of
 * calls matters: OpenDatabase needs a completed sign-in, and Put silently does nothing until a
 * database has been opened. The token is copied at that moment, so after a later sign-in
 * OpenDatabase has to run again to pick up the new one.
 */
#include "services/DeveloperUploadRest.h"

#include <utility>

#include "engine/Log.h"
#include "engine/WebRequest.h"
#include "services/RestClient.h"

namespace Quenzo {

void DeveloperUploadRest::LoginEmail(const std::string& email, const std::string& password,
                                     std::function<void(bool)> result) {
    m_Auth.LoginEmail(email, password, std::move(result));
}

void DeveloperUploadRest::OpenDatabase() {
    if (!m_Auth.IsLogin()) {
        engine::Log::Warning("developer upload: no sign-in; the database stays closed");
        return;
    }
    m_DB.emplace(DeveloperAccount::FromSettings().databaseUrl, m_Auth.idToken());
}

void DeveloperUploadRest::Put(const std::vector<std::string>& nodes, const std::string& json) {
    if (!m_DB) return;
    if (nodes.empty()) {
        engine::Log::Warning("developer upload: no node given; nothing sent");
        return;
    }
    auto node = m_DB->GetChild(nodes.front());
    // Names {"a", "b", "c"} lead to root/a/b/c; an empty name empties the address of every node
    // below it, which the check after EndURL catches.
    for (std::size_t i = 1; i < nodes.size(); ++i) node = node.GetChild(nodes[i]);
    const std::string url = node.EndURL();
    if (url.empty()) {
        engine::Log::Warning("developer upload: a node name is empty; nothing sent");
        return;
    }
    engine::WebRequestOptions options;
    options.timeout = m_Timeout;
    options.connectTimeout = m_Timeout;
    const std::string logUrl = engine::WebRequest::RedactUrl(url);
    // The handler holds only its own copy of the redacted text, so it stays valid if the failure
    // arrives after this call has returned.
    RestClient::Put(url, json, options).Catch([logUrl](const RestError& error) {
        engine::Log::Warning("developer upload: PUT " + logUrl + " failed: " + error.message);
    });
}

void DeveloperUploadRest::SetTimeout(std::chrono::milliseconds timeout) {
    m_Timeout = timeout;
    m_Auth.SetTimeout(timeout);
}

}  // namespace Quenzo
