#pragma once
// The JSON service the hub builds: compact text, object members in the order they were written.
// Reading refuses what engine::JsonText refuses (input nested too deep, numbers beyond range).
#include "services/IJsonService.h"

namespace Root {

class JsonDocumentModule : public IJsonService {
public:
    std::string Write(const nlohmann::ordered_json& document) override;
    std::optional<nlohmann::ordered_json> Read(std::string_view text) override;
};

}  // namespace Root
