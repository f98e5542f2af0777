#pragma once
// Sign-in client for the identity REST service: an e-mail and password, or a social network's
// access token, exchanged for an id token and a user id. Used by the developer tooling only.
// Main thread only: requests start there and their results run there.
//
// Settings (never logged):
//   "identity_api_key"             the service's web API key, sent as the "key" query value
//   "identity_service_url"         scheme and host of the service (the paths are fixed)
//   "identity_social_provider_id"  the social network's provider id for LoginSocial
//   "identity_social_request_uri"  the placeholder request address LoginSocial sends
//
// Nothing that carries the key, the password, an access token or an id token reaches the log:
// not the URL's query, not the request body, not the answer.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/RestPromise.h"

namespace Quenzo {

class AuthRestClient {
public:
    using Result = std::function<void(bool)>;

    static constexpr std::string_view API_KEY_SETTING = "identity_api_key";
    static constexpr std::string_view DEFAULT_API_KEY = "Kc4Wq8Ne2Rx7Tb5Ym1Pz9Lh3Vd6Gs0Jf8Mu2Ao5";
    static constexpr std::string_view SERVICE_URL_SETTING = "identity_service_url";
    static constexpr std::string_view DEFAULT_SERVICE_URL = "https://identity.quenzo-games.example";
    static constexpr std::string_view SOCIAL_PROVIDER_SETTING = "identity_social_provider_id";
    static constexpr std::string_view DEFAULT_SOCIAL_PROVIDER = "facebook.com";
    static constexpr std::string_view SOCIAL_REQUEST_URI_SETTING = "identity_social_request_uri";
    static constexpr std::string_view DEFAULT_SOCIAL_REQUEST_URI = "http://localhost";

    static constexpr std::string_view VERIFY_PASSWORD_PATH = "/identitytoolkit/v3/relyingparty/verifyPassword";
    static constexpr std::string_view VERIFY_ASSERTION_PATH = "/identitytoolkit/v3/relyingparty/verifyAssertion";

    // The web API key setting.
    static std::string API_KEY();

    AuthRestClient() = default;
    // Stops any sign-in still running; its result callback is dropped.
    ~AuthRestClient();
    AuthRestClient(const AuthRestClient&) = delete;
    AuthRestClient& operator=(const AuthRestClient&) = delete;

    // Id token and user id of the last successful sign-in; empty before.
    const std::string& idToken() const { return m_IdToken; }
    const std::string& userId() const { return m_UserId; }

    bool IsLogin() const { return !m_IdToken.empty(); }
    // Signs out. A sign-in still running when this is called reports false and stores nothing.
    void LogOut();

    // POSTs a LoginEmailRequestData to the password sign-in path. result(true) once a status-200
    // answer with a token and a user id is stored; result(false) for any other status, an
    // answer without them, or a failed request (the earlier token is kept). The result runs
    // on the main thread.
    void LoginEmail(std::string email, std::string password, Result result);
    // The same flow with a LoginSocialRequestData to the assertion path.
    void LoginSocial(const std::string& accessToken, Result result);

    // Whole-request time limit; zero or negative means the web request default.
    void SetTimeout(std::chrono::milliseconds timeout) { m_Timeout = timeout; }
    // Sign-ins started and not answered yet.
    std::size_t PendingRequests() const;

private:
    void Login(std::string_view path, std::string json, Result result);
    void OnAnswer(std::uint64_t generation, const engine::WebResponse& response, const Result& result);
    void OnFailure(const RestError& error, const Result& result);

    std::string m_IdToken;
    std::string m_UserId;
    std::chrono::milliseconds m_Timeout{0};
    std::uint64_t m_Generation = 0;
    std::vector<RestPromise> m_Pending;
};

}  // namespace Quenzo
