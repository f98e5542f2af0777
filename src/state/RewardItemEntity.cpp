/*
 * Reads the battle-pass table, checks that its two tracks fit together and writes it back. Each
 * row is checked alone first; the table reader then sorts the rows by track and level, so they may
 * be listed in any order.
 */
#include "state/RewardItemEntity.h"

#include <map>

#include "engine/Resources.h"

void ReadValue(const engine::AssetNode& node, RewardItemEntity::Param& target) {
    node.Require("reward", target.reward);
    node.Require("isPremium", target.isPremium);
    node.Require("level", target.level);
    node.Require("killEnemy", target.killEnemy);
    node["level"].Check(target.level >= 1, "pass levels start at 1");
    node["killEnemy"].Check(target.killEnemy >= 0, "must not be negative");
}

void ReadValue(const engine::AssetNode& node, RewardItemEntity& target) {
    node.Require("listParams", target.listParams);
    node.Read("googleDocUrl", target.googleDocUrl);
    const engine::AssetNode list = node["listParams"];
    // Index 0 is the free track and 1 the premium one. The pointers refer into target.listParams,
    // which must not grow or shrink while they are in use.
    std::map<int, const RewardItemEntity::Param*> tracks[2];
    for (std::size_t i = 0; i < target.listParams.size(); ++i) {
        const auto& p = target.listParams[i];
        // emplace refuses a level its track already holds, so the second of two equal rows is the
        // one reported.
        if (!tracks[p.isPremium ? 1 : 0].emplace(p.level, &p).second)
            list.At(i)["level"].Fail("level " + std::to_string(p.level) + " is listed twice on its track");
    }
    for (auto& track : tracks) {
        int expected = 1;
        // The map yields levels in ascending order, so the first gap shows as a mismatch: levels
        // 1, 2, 4 fail at expected = 3.
        for (const auto& [level, p] : track) {
            list.Check(level == expected, "pass level " + std::to_string(expected) + " is missing on a track");
            ++expected;
        }
    }
    // Both tracks now run from 1 without gaps, so equal sizes mean equal levels.
    list.Check(tracks[0].size() == tracks[1].size(), "the free and premium tracks must hold the same levels");
    // The empty test guards begin(); a table without rows passes.
    list.Check(tracks[0].empty() || tracks[0].begin()->second->killEnemy == 0,
               "the first free level must need 0 points");
}

nlohmann::ordered_json RewardItemEntity::Param::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["reward"] = reward.ToJson();
    j["isPremium"] = isPremium;
    j["level"] = level;
    j["killEnemy"] = killEnemy;
    return j;
}

nlohmann::ordered_json RewardItemEntity::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& p : listParams) list.push_back(p.ToJson());
    j["listParams"] = std::move(list);
    j["googleDocUrl"] = googleDocUrl;
    return j;
}
