#pragma once
// One row of a weighted reward table. A gold row (character None) pays `multiply` times the current
// recruit price; a unit row places a unit of class `character` at tier number `multiply`
// (1 = Tier1, so the tier is `multiply` truncated minus 1).
#include <nlohmann/json.hpp>

#include "state/CharacterClass.h"

namespace engine {
class AssetNode;
}

namespace Quenzo {

class RewardData {
public:
    CharacterClass character = CharacterClass::PunchMan;
    float multiply = 0.0f;
    float ratio = 0.0f;  // draw weight

    bool IsGold() const { return character == CharacterClass::None; }

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: {"character", "multiply", "ratio"}. Rejects a negative weight, a negative gold
// multiple, a unit row whose tier number is outside 1 to 20, and the classes All and bosses.
void ReadValue(const engine::AssetNode& node, RewardData& target);

}  // namespace Quenzo
