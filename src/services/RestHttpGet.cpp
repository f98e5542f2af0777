/*
 * Turns the two outcomes of a REST promise into one HttpGetResult for the callback. The handlers
 * capture the shared callback and not this object, so both the promise and the RestHttpGet may be
 * gone before the answer arrives.
 */
#include "services/RestHttpGet.h"

#include <memory>
#include <utility>

#include "services/RestClient.h"

namespace Root {

RestHttpGet::RestHttpGet(engine::WebRequestOptions options) : m_Options(std::move(options)) {}

void RestHttpGet::Get(const std::string& url, Callback done) {
    // One callback shared by both branches: exactly one of them runs.
    auto shared = std::make_shared<Callback>(std::move(done));
    Quenzo::RestClient::Get(url, m_Options)
        .Then([shared](const engine::WebResponse& response) {
            HttpGetResult result;
            result.ok = true;
            result.body = response.body;
            if (*shared) (*shared)(result);
        })
        .Catch([shared](const Quenzo::RestError& error) {
            HttpGetResult result;
            // An answer with status 404 and no transport error arrives as "HTTP 404"; its body is
            // not passed on.
            result.error = error.message;
            if (*shared) (*shared)(result);
        });
}

}  // namespace Root
