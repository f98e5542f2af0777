/*
 * Reads the cheat line-ups from their asset and writes them back as JSON. A line-up is a list of
 * entries, each giving a class, a tier and a count, and the ally and enemy lists share one format.
 * Classes and tiers are written by name, a form their readers accept.
 */
#include "state/CheatData.h"

#include "engine/Resources.h"

namespace Quenzo {

void ReadValue(const engine::AssetNode& node, CheatSpawnData& target) {
    node.Require("unitClass", target.unitClass);
    node.Require("unitTier", target.unitTier);
    node.Require("count", target.count);
    // Zero is allowed and gives an entry that fills no slots.
    node["count"].Check(target.count >= 0, "must not be negative");
}

void ReadValue(const engine::AssetNode& node, CheatData& target) {
    node.Require("landSlotsCount", target.landSlotsCount);
    // Both ends are allowed, so 0 and 40 pass while 41 is an error on this field.
    node["landSlotsCount"].Check(target.landSlotsCount >= 0 && target.landSlotsCount <= 40,
                                 "must be within 0 to 40 board slots");
    node.Require("spawnAlly", target.spawnAlly);
    node.Require("spawnEnemy", target.spawnEnemy);
}

}  // namespace Quenzo

namespace Quenzo {

nlohmann::ordered_json CheatSpawnData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["unitClass"] = CharacterClasses::Name(unitClass);
    j["unitTier"] = CharacterGroupTiers::Name(unitTier);
    j["count"] = count;
    return j;
}

nlohmann::ordered_json CheatData::ToJson() const {
    // One helper writes both lists, which keeps their format identical; an empty line-up becomes
    // an empty array, not null.
    auto list = [](const std::vector<CheatSpawnData>& entries) {
        nlohmann::ordered_json l = nlohmann::ordered_json::array();
        for (const auto& e : entries) l.push_back(e.ToJson());
        return l;
    };
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["landSlotsCount"] = landSlotsCount;
    j["spawnAlly"] = list(spawnAlly);
    j["spawnEnemy"] = list(spawnEnemy);
    return j;
}

}  // namespace Quenzo
