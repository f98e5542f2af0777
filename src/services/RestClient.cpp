#include "services/RestClient.h"

#include <utility>

namespace Quenzo {

RestPromise RestClient::Get(std::string url, engine::WebRequestOptions options) {
    return Request(engine::WebMethod::Get, std::move(url), {}, {}, std::move(options));
}

RestPromise RestClient::Post(std::string url, std::string json, engine::WebRequestOptions options) {
    return Request(engine::WebMethod::Post, std::move(url), std::move(json), "application/json", std::move(options));
}

RestPromise RestClient::Put(std::string url, std::string json, engine::WebRequestOptions options) {
    return Request(engine::WebMethod::Put, std::move(url), std::move(json), "application/json", std::move(options));
}

RestPromise RestClient::Request(engine::WebMethod method, std::string url, std::string body, std::string contentType,
                                engine::WebRequestOptions options) {
    auto [promise, completion] = RestPromise::MakePending();
    // The completion is always delivered through the action queue, never from inside Send, so
    // the id is in place before it can run.
    promise.SetId(engine::WebRequest::Send(method, std::move(url), std::move(body), std::move(contentType),
                                           std::move(completion), std::move(options)));
    return std::move(promise);
}

}  // namespace Quenzo
