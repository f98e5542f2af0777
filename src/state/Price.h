#pragma once
// What a catalogue item costs, and how much of it.
#include <nlohmann/json.hpp>

#include "state/ResourceType.h"

namespace engine {
class AssetNode;
}

struct Price {
    Quenzo::ResourceType priceType = Quenzo::ResourceType::Gold;
    float value = 0.0f;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: {"priceType", "value"}; a negative value is rejected.
void ReadValue(const engine::AssetNode& node, Price& target);
