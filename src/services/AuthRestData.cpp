/*
 * Writes the two sign-in requests as compact JSON text and reads the service's answer back into a
 * record. Both writers build an ordered document, so fields come out in the order they are
 * assigned, and both replace invalid UTF-8 rather than throw.
 */
#include "services/AuthRestData.h"

#include "engine/JsonText.h"

#include <nlohmann/json.hpp>

namespace Quenzo {

std::string LoginEmailRequestData::ToJson() const {
    nlohmann::ordered_json j;
    j["email"] = email;
    j["password"] = password;
    j["returnSecureToken"] = returnSecureToken;
    // Replacement characters instead of an exception for text that is not UTF-8.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string LoginSocialRequestData::ToJson() const {
    nlohmann::ordered_json j;
    j["postBody"] = postBody;
    j["requestUri"] = requestUri;
    j["returnSecureToken"] = returnSecureToken;
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<LoginResponseData> LoginResponseData::FromJson(std::string_view json) {
    const std::optional<nlohmann::json> parsed = engine::JsonText::ParseUnordered(json);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& j = *parsed;
    const auto localId = j.find("localId");
    const auto idToken = j.find("idToken");
    // The lookups and type checks come first because get<std::string>() throws on a value that is
    // not a string.
    if (localId == j.end() || idToken == j.end() || !localId->is_string() || !idToken->is_string()) {
        return std::nullopt;
    }
    LoginResponseData data;
    data.localId = localId->get<std::string>();
    data.idToken = idToken->get<std::string>();
    // An answer with "localId":"u1" and "idToken":"" passes the type checks and is refused here.
    if (data.localId.empty() || data.idToken.empty()) return std::nullopt;
    return data;
}

}  // namespace Quenzo
