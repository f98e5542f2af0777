#pragma once
// The network request behind the server-time and IP-location modules: a GET through the REST
// client. `done` runs once, on the main thread, when the action queue delivers the answer (never
// inside Get); a request the web facility refuses (plain http to a remote host, a malformed URL)
// fails the same way. Only the RedactUrl form of the address reaches the log.
#include <string>

#include "engine/WebRequest.h"
#include "services/IHttpGet.h"

namespace Root {

class RestHttpGet : public IHttpGet {
public:
    explicit RestHttpGet(engine::WebRequestOptions options = {});

    void Get(const std::string& url, Callback done) override;

private:
    engine::WebRequestOptions m_Options;
};

}  // namespace Root
