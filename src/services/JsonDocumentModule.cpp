#include "services/JsonDocumentModule.h"

#include "engine/JsonText.h"

namespace Root {

std::string JsonDocumentModule::Write(const nlohmann::ordered_json& document) {
    // Invalid UTF-8 in a string is replaced rather than thrown: a record is always written.
    return engine::JsonText::Write(document);
}

std::optional<nlohmann::ordered_json> JsonDocumentModule::Read(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return engine::JsonText::Parse(text);
}

}  // namespace Root
