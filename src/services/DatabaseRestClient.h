#pragma once
// Address builder for the realtime-database REST service: a node is the root address, the node
// names joined by "/", then ".json?auth=" and the id token. Callers send their own requests to a
// node's EndURL().
//
// Each node name is percent-encoded as one path segment, so a name from outside (a user id, a
// level or session text) holding "/", "?", "#", "%" or "..", can never leave its node or start
// the query. An empty name makes an invalid node whose EndURL() is empty (a request to it is
// refused without network traffic).
//
// EndURL() carries the token: log only engine::WebRequest::RedactUrl of it.
#include <string>
#include <string_view>

namespace RemoteDatabaseRest {

class DatabaseRestClient {
public:
    class ChildNode {
    public:
        ChildNode(std::string name, std::string url);

        ChildNode GetChild(std::string_view name) const;
        // m_URL + ".json?auth=" + the token of the latest client; empty for an invalid node.
        std::string EndURL() const;

        const std::string& m_Name() const { return m_NameValue; }
        const std::string& m_URL() const { return m_URLValue; }
        bool IsValid() const { return !m_URLValue.empty(); }

    private:
        std::string m_NameValue;
        std::string m_URLValue;
    };

    // Replaces the process-wide root address and token that every node uses. Trailing '/' of the
    // root are dropped.
    DatabaseRestClient(std::string rootURL, std::string auth);

    ChildNode GetChild(std::string_view name) const;

    static const std::string& m_RootURL();
    static const std::string& m_Auth();

    // The URL of a child of `parentUrl`, or empty when the parent is invalid or the name empty.
    static std::string JoinChild(const std::string& parentUrl, std::string_view name);

    static void ResetForTests();
};

}  // namespace RemoteDatabaseRest
