#include "services/JsonDocumentModule.h"

namespace Root {

std::string JsonDocumentModule::Write(const nlohmann::ordered_json& document) {
    // Invalid UTF-8 in a string is replaced rather than thrown: a record is always written.
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> JsonDocumentModule::Read(std::string_view text) {
    if (text.empty()) return std::nullopt;
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    return document;
}

}  // namespace Root
