#pragma once
// The game's HTTP REST client: thin calls over engine::WebRequest that hand back a RestPromise.
// Requests never block the frame; every handler runs on the main thread. The rules of the web
// request facility hold here as well: https with certificate checks, plain http to loopback only,
// and only RedactUrl forms of a URL ever reach the log.
#include <string>

#include "engine/WebRequest.h"
#include "services/RestPromise.h"

namespace Quenzo {

class RestClient {
public:
    static RestPromise Get(std::string url, engine::WebRequestOptions options = {});
    static RestPromise Post(std::string url, std::string json, engine::WebRequestOptions options = {});
    static RestPromise Put(std::string url, std::string json, engine::WebRequestOptions options = {});
    static RestPromise Request(engine::WebMethod method, std::string url, std::string body, std::string contentType,
                               engine::WebRequestOptions options = {});
};

}  // namespace Quenzo
