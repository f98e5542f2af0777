/*
 * Reads the bonus-boss settings from an asset node, rejecting values the level could not work
 * with, and writes them back under the same keys.
 */
#include "state/BonusBossConfig.h"

#include "engine/Resources.h"
#include "state/StoredJson.h"

void ReadValue(const engine::AssetNode& node, BonusBossConfig& target) {
    // Filling a fresh object and moving it over at the end leaves `target` untouched when a check
    // fails, and makes a second read replace the rows rather than add to them.
    BonusBossConfig next;
    node.Read("bonusLevelDuration", next.bonusLevelDuration);
    node.Require("damagePerGold", next.damagePerGold);
    // Written as "greater than 0", the test also turns away NaN.
    node["damagePerGold"].Check(next.damagePerGold > 0.0f, "must be greater than 0 (the gold due divides by it)");
    auto rows = node["damageAttackSpeedMultiplier"];
    // IsArray is tested first, so Size is asked only of an actual array.
    rows.Check(rows.IsArray() && rows.Size() > 0, "needs at least one (threshold, damage scale, speed) row");
    for (std::size_t i = 0; i < rows.Size(); ++i) {
        auto row = rows.At(i);
        engine::Vector3 v;
        row.Require("x", v.x);
        row.Require("y", v.y);
        row.Require("z", v.z);
        next.damageAttackSpeedMultiplier.push_back(v);
    }
    target = std::move(next);
}

nlohmann::ordered_json BonusBossConfig::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["bonusLevelDuration"] = Quenzo::StoredJson::Float(bonusLevelDuration);
    j["damagePerGold"] = Quenzo::StoredJson::Float(damagePerGold);
    auto rows = nlohmann::ordered_json::array();
    for (const auto& v : damageAttackSpeedMultiplier) {
        nlohmann::ordered_json r = nlohmann::ordered_json::object();
        r["x"] = Quenzo::StoredJson::Float(v.x);
        r["y"] = Quenzo::StoredJson::Float(v.y);
        r["z"] = Quenzo::StoredJson::Float(v.z);
        rows.push_back(std::move(r));
    }
    j["damageAttackSpeedMultiplier"] = std::move(rows);
    return j;
}
