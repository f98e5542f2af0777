/*
 * Loads the weighted reward tables, checks their rows, draws from them and writes them back as
 * JSON. Reading a RewardConfig fills each table and refuses an empty one, which GetRandomReward
 * would otherwise answer with an exception. The row rules, including the ban on negative weights,
 * keep the running sums of the draw from ever falling.
 */
#include "state/RewardConfig.h"
#include "state/StoredJson.h"

#include <stdexcept>

#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "state/CharacterGroupTier.h"
#include "state/Game.h"

namespace Quenzo {

RewardData RewardConfig::GetRandomReward(std::vector<RewardData>& table) {
    // This must come before the sum, so that total leaves out the zeroed weights. The rows stay in
    // the table, but their range [c, c + 0) is empty and can hold no r.
    if (!Pool::Get<Game>()->isHaveBombUnit) {
        for (auto& row : table)
            if (row.character == CharacterClass::GrenadeThrower) row.ratio = 0.0f;
    }
    if (table.empty()) throw std::out_of_range("reward table is empty");
    float total = 0.0f;
    for (const auto& row : table) total += row.ratio;
    engine::Log::Info("totalRate:" + engine::NumberText::ToString(total));
    const float r = engine::Random::Range(0.0f, total);
    engine::Log::Info("rand reward:" + engine::NumberText::ToString(r));
    float c = 0.0f;
    // Walks the ranges laid end to end. With ratios 50, 30 and 20 the total is 100; r = 60 misses
    // [0, 50) and falls in [50, 80), so the second row is returned.
    for (const auto& row : table) {
        const float d = c + row.ratio;
        if (c <= r && r < d) return row;
        // An r equal to total lies in no half-open range, so it goes to the last row, already on
        // the first pass. This also settles a table whose weights are all 0.
        if (r >= total) return table.back();
        c = d;
    }
    return table.front();
}

void ReadValue(const engine::AssetNode& node, RewardData& target) {
    node.Require("character", target.character);
    node.Require("multiply", target.multiply);
    node.Require("ratio", target.ratio);
    node["ratio"].Check(target.ratio >= 0.0f, "a draw weight must not be negative");
    const auto character = node["character"];
    character.Check(target.character != CharacterClass::All && !CharacterClasses::IsBoss(target.character),
                    CharacterClasses::Name(target.character) + " cannot be a reward");
    // The character decides how multiply is judged, as a factor for gold or as a tier number for a
    // unit. The bound is below 21 rather than at most 20 because the tier number is truncated:
    // 20.5 still counts as 20, while 0.9 would become 0.
    if (target.IsGold()) {
        node["multiply"].Check(target.multiply >= 0.0f, "a gold multiple must not be negative");
    } else {
        node["multiply"].Check(target.multiply >= 1.0f && target.multiply < 21.0f,
                               "a unit reward's tier number must be within 1 to 20");
    }
}

void ReadValue(const engine::AssetNode& node, RewardConfig& target) {
    auto table = [&](const char* key, std::vector<RewardData>& rows) {
        node.Require(key, rows);
        node[key].Check(!rows.empty(), "a reward table needs at least one row");
    };
    table("normalDailyDatas", target.normalDailyDatas);
    table("onlyGoldDailyDatas", target.onlyGoldDailyDatas);
    table("treasureDatas", target.treasureDatas);
    table("pvpTreasureReward1", target.pvpTreasureReward1);
    table("pvpTreasureReward2", target.pvpTreasureReward2);
    table("pvpTreasureRewardNoSlot", target.pvpTreasureRewardNoSlot);
}

}  // namespace Quenzo

namespace Quenzo {

nlohmann::ordered_json RewardData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Written by name, so the file does not depend on the enum's numbering.
    j["character"] = CharacterClasses::Name(character);
    j["multiply"] = StoredJson::Float(multiply);
    j["ratio"] = StoredJson::Float(ratio);
    return j;
}

nlohmann::ordered_json RewardConfig::ToJson() const {
    auto table = [](const std::vector<RewardData>& rows) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& row : rows) list.push_back(row.ToJson());
        return list;
    };
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["normalDailyDatas"] = table(normalDailyDatas);
    j["onlyGoldDailyDatas"] = table(onlyGoldDailyDatas);
    j["treasureDatas"] = table(treasureDatas);
    j["pvpTreasureReward1"] = table(pvpTreasureReward1);
    j["pvpTreasureReward2"] = table(pvpTreasureReward2);
    j["pvpTreasureRewardNoSlot"] = table(pvpTreasureRewardNoSlot);
    return j;
}

}  // namespace Quenzo
