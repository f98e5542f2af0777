#pragma once
// Settings of the revive offer.
#include <nlohmann/json.hpp>

namespace engine {
class AssetNode;
}

class ResurrectConfig {
public:
    int reviveUnitGemCost = 0;
    int reviveUnitCountDownTime = 0;  // seconds
    int reviveUnitPercentage = 0;
    int minAllyUnitNeedToRevive = 0;
    int revivePercentEnemyUnitRemain = 0;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: the five ints; negative values are rejected.
void ReadValue(const engine::AssetNode& node, ResurrectConfig& target);
