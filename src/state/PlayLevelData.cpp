/*
 * Converts one level's statistics to a JSON object and back, using the same five names in both
 * directions.
 */
#include "state/PlayLevelData.h"

#include "engine/Resources.h"

nlohmann::ordered_json PlayLevelData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["level"] = level;
    j["totalUnitCount"] = totalUnitCount;
    j["playCount"] = playCount;
    j["money"] = money;
    j["talentCount"] = talentCount;
    return j;
}

// Starts from a zeroed record, so a member absent from the node stays 0.
PlayLevelData PlayLevelData::FromStored(const engine::AssetNode& node) {
    PlayLevelData d;
    node.Read("level", d.level);
    node.Read("totalUnitCount", d.totalUnitCount);
    node.Read("playCount", d.playCount);
    node.Read("money", d.money);
    node.Read("talentCount", d.talentCount);
    return d;
}
