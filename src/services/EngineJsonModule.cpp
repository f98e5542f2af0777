/*
 * Passes JSON reading and writing to the engine's utility, answering empty text with no value
 * before the parser sees it.
 */
#include "services/EngineJsonModule.h"

#include "engine/JsonText.h"

namespace Root {

std::string EngineJsonModule::Write(const nlohmann::ordered_json& document) { return engine::JsonText::Write(document); }

std::optional<nlohmann::ordered_json> EngineJsonModule::Read(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return engine::JsonText::Parse(text);
}

}  // namespace Root
