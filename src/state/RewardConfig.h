#pragma once
// The weighted reward tables: daily gift, in-fight chest and PvP chest.
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>

#include "state/RewardData.h"

namespace engine {
class AssetNode;
}

namespace Quenzo {

class RewardConfig {
public:
    std::vector<RewardData> normalDailyDatas;
    std::vector<RewardData> onlyGoldDailyDatas;
    std::vector<RewardData> treasureDatas;
    std::vector<RewardData> pvpTreasureReward1;
    std::vector<RewardData> pvpTreasureReward2;
    std::vector<RewardData> pvpTreasureRewardNoSlot;

    RewardData GetRandomDailyNormal() { return GetRandomReward(normalDailyDatas); }
    RewardData GetRandomDailyOnlyGold() { return GetRandomReward(onlyGoldDailyDatas); }
    RewardData GetRandomTreasure() { return GetRandomReward(treasureDatas); }
    RewardData GetRandomPvpTreasure1() { return GetRandomReward(pvpTreasureReward1); }
    RewardData GetRandomPvpTreasure2() { return GetRandomReward(pvpTreasureReward2); }
    RewardData GetRandomPvpTreasureNoSlot() { return GetRandomReward(pvpTreasureRewardNoSlot); }

    // The weighted draw: while Game::isHaveBombUnit is off, the grenade-thrower rows of `table`
    // get ratio 0 (in the table itself, for the rest of the run); r is drawn in [0, total] from the
    // engine's global generator; the row whose range [c, c + ratio) holds r is returned, the last
    // row when r reaches the total, else the first row. Logs "totalRate:" and "rand reward:".
    // An empty table throws std::out_of_range.
    static RewardData GetRandomReward(std::vector<RewardData>& table);

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: the six tables, each a non-empty array of rows.
void ReadValue(const engine::AssetNode& node, RewardConfig& target);

}  // namespace Quenzo
