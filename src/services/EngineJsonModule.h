#pragma once
// The JSON service over the engine's own JSON utility (engine::JsonText). Not built by the hub,
// which uses JsonDocumentModule; both read and write the same texts.
#include "services/IJsonService.h"

namespace Root {

class EngineJsonModule : public IJsonService {
public:
    std::string Write(const nlohmann::ordered_json& document) override;
    std::optional<nlohmann::ordered_json> Read(std::string_view text) override;
};

}  // namespace Root
