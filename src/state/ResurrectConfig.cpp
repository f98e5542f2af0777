/*
 * Reads the revive settings from an asset node and writes them back under the same keys, so a new
 * setting needs an entry in both functions.
 */
#include "state/ResurrectConfig.h"

#include <utility>

#include "engine/Resources.h"

void ReadValue(const engine::AssetNode& node, ResurrectConfig& target) {
    // Each pair holds a key and a pointer into target, so Require fills the member itself. The
    // pairs must share one type, which is why this list can take int members only.
    for (auto [key, field] : {std::pair{"reviveUnitGemCost", &target.reviveUnitGemCost},
                              std::pair{"reviveUnitCountDownTime", &target.reviveUnitCountDownTime},
                              std::pair{"reviveUnitPercentage", &target.reviveUnitPercentage},
                              std::pair{"minAllyUnitNeedToRevive", &target.minAllyUnitNeedToRevive},
                              std::pair{"revivePercentEnemyUnitRemain", &target.revivePercentEnemyUnitRemain}}) {
        node.Require(key, *field);
        // Checked after the store; zero passes.
        node[key].Check(*field >= 0, "must not be negative");
    }
}

nlohmann::ordered_json ResurrectConfig::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["reviveUnitGemCost"] = reviveUnitGemCost;
    j["reviveUnitCountDownTime"] = reviveUnitCountDownTime;
    j["reviveUnitPercentage"] = reviveUnitPercentage;
    j["minAllyUnitNeedToRevive"] = minAllyUnitNeedToRevive;
    j["revivePercentEnemyUnitRemain"] = revivePercentEnemyUnitRemain;
    return j;
}
