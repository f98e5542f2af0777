#pragma once
// The records the sign-in client exchanges with the identity service. JSON field names are the
// field names, written in declaration order.
#include <optional>
#include <string>
#include <string_view>

namespace Quenzo {

// Sign-in with e-mail and password. The JSON text holds the password: never log it.
struct LoginEmailRequestData {
    std::string email;
    std::string password;
    bool returnSecureToken = true;

    std::string ToJson() const;
};

// Sign-in with a social network's access token. `postBody` holds the token: never log it.
struct LoginSocialRequestData {
    std::string postBody;
    std::string requestUri;
    bool returnSecureToken = true;

    std::string ToJson() const;
};

// The parts of the identity service's answer that are read; every other field is ignored.
struct LoginResponseData {
    std::string localId;
    std::string idToken;

    // Nothing when the text is not a JSON object, or when `localId` or `idToken` is missing,
    // not a string, or empty: such an answer is not a sign-in.
    static std::optional<LoginResponseData> FromJson(std::string_view json);
};

}  // namespace Quenzo
