#pragma once
// Settings of a bonus-boss level: the boss loses no hit points, pays one gold of level money for each
// `damagePerGold` of damage dealt to it, and grows stronger with the damage it has taken.
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {
class AssetNode;
}

class BonusBossConfig {
public:
    float bonusLevelDuration = 0.0f;  // read by nothing
    float damagePerGold = 0.0f;       // damage that earns one gold
    // Rows (x = total damage threshold, y = damage scale, z = speed multiplier), ascending by x.
    std::vector<engine::Vector3> damageAttackSpeedMultiplier;

    // Asset form, members in declaration order.
    nlohmann::ordered_json ToJson() const;
};

// Asset form: {"bonusLevelDuration", "damagePerGold", "damageAttackSpeedMultiplier": [{"x", "y", "z"}]}.
// The gold due divides by damagePerGold and the strength is read from the rows, so a damagePerGold of
// 0 or less and an empty row list are rejected.
void ReadValue(const engine::AssetNode& node, BonusBossConfig& target);
