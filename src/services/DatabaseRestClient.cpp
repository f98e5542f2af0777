/*
 * Turns node names into request addresses for REST calls. The client object holds no data of its
 * own: constructing one overwrites a single process-wide root and token, so a second client
 * redirects the first as well. A node keeps the address it was built with, but the token is read
 * when EndURL runs, so an older node is sent with the newest token.
 */
#include "services/DatabaseRestClient.h"

#include <utility>

#include "engine/Log.h"
#include "engine/UrlEncode.h"

namespace RemoteDatabaseRest {
namespace {

// Main thread only, like every user of the clients.
struct Shared {
    std::string rootURL;
    std::string auth;
};

Shared& State() {
    static Shared shared;
    return shared;
}

}  // namespace

DatabaseRestClient::ChildNode::ChildNode(std::string name, std::string url)
    : m_NameValue(std::move(name)), m_URLValue(std::move(url)) {}

DatabaseRestClient::ChildNode DatabaseRestClient::ChildNode::GetChild(std::string_view name) const {
    return ChildNode(std::string(name), JoinChild(m_URLValue, name));
}

std::string DatabaseRestClient::ChildNode::EndURL() const {
    if (m_URLValue.empty()) return {};
    return m_URLValue + ".json?auth=" + engine::UrlEncode(State().auth);
}

// JoinChild puts its own "/" before a name, so a root left with one at the end would give "//" in
// the address.
DatabaseRestClient::DatabaseRestClient(std::string rootURL, std::string auth) {
    while (!rootURL.empty() && rootURL.back() == '/') rootURL.pop_back();
    State().rootURL = std::move(rootURL);
    State().auth = std::move(auth);
}

DatabaseRestClient::ChildNode DatabaseRestClient::GetChild(std::string_view name) const {
    return ChildNode(std::string(name), JoinChild(State().rootURL, name));
}

const std::string& DatabaseRestClient::m_RootURL() { return State().rootURL; }

const std::string& DatabaseRestClient::m_Auth() { return State().auth; }

std::string DatabaseRestClient::JoinChild(const std::string& parentUrl, std::string_view name) {
    // An invalid parent passes its emptiness down, so one bad name in a chain leaves the final
    // EndURL empty.
    if (parentUrl.empty()) return {};
    if (name.empty()) {
        engine::Log::Warning("DatabaseRestClient: empty node name; the node has no address");
        return {};
    }
    return parentUrl + "/" + engine::UrlEncodePathSegment(name);
}

void DatabaseRestClient::ResetForTests() {
    State().rootURL.clear();
    State().auth.clear();
}

}  // namespace RemoteDatabaseRest
