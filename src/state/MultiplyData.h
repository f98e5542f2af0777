#pragma once
// One band of a boss multiplier table: from level minLv on, each level multiplies by `multiply`.
#include <nlohmann/json.hpp>

namespace engine {
class AssetNode;
}

struct MultiplyData {
    int minLv = 0;           // the first level of the band
    float multiply = 0.0f;   // the growth factor per level in the band

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

void ReadValue(const engine::AssetNode& node, MultiplyData& target);
