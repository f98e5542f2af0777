/*
 * Signs a user in over REST with an email and password or a social access token, and keeps the
 * resulting id token and user id. Both entry points build a JSON body and pass it to Login, which
 * posts it and routes the reply to OnAnswer or OnFailure; each path there ends in one Report call.
 * m_Generation ties a reply to the session state in which its request began, so LogOut can void
 * requests still under way.
 */
#include "services/AuthRestClient.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/UrlEncode.h"
#include "engine/WebRequest.h"
#include "services/AuthRestData.h"
#include "services/RestClient.h"

namespace Quenzo {
namespace {

void Report(const AuthRestClient::Result& result, bool success) {
    if (result) result(success);
}

std::string ServiceUrl() {
    // Trailing slashes go, so a base configured with or without them yields the same URL.
    std::string base = engine::Settings::GetString(AuthRestClient::SERVICE_URL_SETTING,
                                                   AuthRestClient::DEFAULT_SERVICE_URL);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

std::string AuthRestClient::API_KEY() {
    return engine::Settings::GetString(API_KEY_SETTING, DEFAULT_API_KEY);
}

AuthRestClient::~AuthRestClient() {
    // The callbacks hold a raw this, so pending requests are cancelled before the members go.
    for (auto& promise : m_Pending) promise.Cancel();
}

void AuthRestClient::LogOut() {
    m_IdToken.clear();
    m_UserId.clear();
    // Requests in flight keep running, but their replies carry the old number and OnAnswer turns
    // them down.
    ++m_Generation;
}

void AuthRestClient::LoginEmail(std::string email, std::string password, Result result) {
    LoginEmailRequestData request;
    request.email = std::move(email);
    request.password = std::move(password);
    Login(VERIFY_PASSWORD_PATH, request.ToJson(), std::move(result));
}

void AuthRestClient::LoginSocial(const std::string& accessToken, Result result) {
    LoginSocialRequestData request;
    // Encoded, so a token holding '&' or '=' cannot add form fields of its own.
    request.postBody = "access_token=" + engine::UrlEncode(accessToken) + "&providerId=" +
                       engine::UrlEncode(engine::Settings::GetString(SOCIAL_PROVIDER_SETTING, DEFAULT_SOCIAL_PROVIDER));
    request.requestUri = engine::Settings::GetString(SOCIAL_REQUEST_URI_SETTING, DEFAULT_SOCIAL_REQUEST_URI);
    Login(VERIFY_ASSERTION_PATH, request.ToJson(), std::move(result));
}

std::size_t AuthRestClient::PendingRequests() const {
    return static_cast<std::size_t>(
        std::count_if(m_Pending.begin(), m_Pending.end(), [](const RestPromise& p) { return p.IsPending(); }));
}

void AuthRestClient::Login(std::string_view path, std::string json, Result result) {
    // Finished promises are dropped here, at the next sign-in, so the list does not grow with each
    // attempt.
    std::erase_if(m_Pending, [](const RestPromise& p) { return !p.IsPending(); });

    const std::string url = ServiceUrl() + std::string(path) + "?key=" + engine::UrlEncode(API_KEY());
    engine::WebRequestOptions options;
    options.timeout = m_Timeout;
    options.connectTimeout = m_Timeout;
    // The query string holds the API key, so the URL is redacted for the log.
    engine::Log::Info("AuthRestClient: signing in at " + engine::WebRequest::RedactUrl(url));

    const std::uint64_t generation = m_Generation;
    RestPromise promise = RestClient::Post(url, std::move(json), options);
    promise
        .Then([this, generation, result](const engine::WebResponse& response) { OnAnswer(generation, response, result); })
        .Catch([this, result](const RestError& error) { OnFailure(error, result); });
    m_Pending.push_back(std::move(promise));
}

void AuthRestClient::OnAnswer(std::uint64_t generation, const engine::WebResponse& response, const Result& result) {
    // Only 200 counts as signed in; a 204, for example, is reported as failure.
    if (response.statusCode != 200) {
        engine::Log::Warning("AuthRestClient: sign-in refused: HTTP " + std::to_string(response.statusCode));
        Report(result, false);
        return;
    }
    // Without this test, the reply to a request made before LogOut would sign the user in again.
    if (generation != m_Generation) {
        engine::Log::Warning("AuthRestClient: sign-in answered after LogOut; not signed in");
        Report(result, false);
        return;
    }
    auto data = LoginResponseData::FromJson(response.body);
    if (!data) {
        engine::Log::Warning("AuthRestClient: the sign-in answer holds no token and user id; not signed in");
        Report(result, false);
        return;
    }
    // Both are set before the callback runs, so it can already rely on the new session.
    m_IdToken = std::move(data->idToken);
    m_UserId = std::move(data->localId);
    engine::Log::Info("AuthRestClient: signed in");
    Report(result, true);
}

void AuthRestClient::OnFailure(const RestError& error, const Result& result) {
    // A timeout counts as a failed request even when a status code is present.
    if (error.statusCode != 0 && !error.timedOut) {
        // An HTTP error status; its body (the service's reason) is not logged.
        engine::Log::Warning("AuthRestClient: sign-in refused: " + error.message);
    } else {
        engine::Log::Error("AuthRestClient: sign-in request failed: " + error.message);
    }
    Report(result, false);
}

}  // namespace Quenzo
