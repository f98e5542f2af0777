/*
 * Reads, checks and writes the tier rows of a unit class, and answers which row and which next
 * tier apply. Reading fills tierConfig, and the first GetUnitValue indexes those rows by tier.
 * Since that index is built once, the list of rows must be complete before the first lookup. The
 * index shares the row objects, so a later change to a row's stats is seen through both.
 */
#include "state/ClassTierData.h"
#include "state/StoredJson.h"

#include <set>
#include <string>

#include "engine/Resources.h"
#include "state/Game.h"

void ReadValue(const engine::AssetNode& node, UnitValueConfig& target) {
    node.Require("unitTier", target.unitTier);
    node.Require("unitCount", target.unitCount);
    // The one optional member: without it the target keeps the template it already had.
    node.Read("unitTemplate", target.unitTemplate);
    node.Require("hitPoint", target.hitPoint);
    node.Require("attack", target.attack);
    node.Require("bounty", target.bounty);
    node.Require("secondPerAttack", target.secondPerAttack);
    node.Require("moveSpeed", target.moveSpeed);
    node["unitCount"].Check(target.unitCount >= 1, "a slot holds at least one unit");
    node["hitPoint"].Check(target.hitPoint >= 0.0f, "must not be negative");
    node["attack"].Check(target.attack >= 0.0f, "must not be negative");
    node["bounty"].Check(target.bounty >= 0.0f, "must not be negative");
    // Unlike the other stats, this one may not be 0.
    node["secondPerAttack"].Check(target.secondPerAttack > 0.0f, "must be above 0");
    node["moveSpeed"].Check(target.moveSpeed >= 0.0f, "must not be negative");
}

namespace Quenzo {

UnitValueConfig* ClassTierData::GetUnitValue(CharacterGroupTier tier) {
    if (!m_DictValue) {
        // The lookup is built in a local and moved in only when complete. If Add throws on a
        // repeated tier, m_DictValue stays empty and the next call tries again.
        OrderedDictionary<CharacterGroupTier, std::shared_ptr<UnitValueConfig>> dict;
        for (const auto& row : tierConfig) {
            // Null rows are skipped, so asking for their tier gives nullptr.
            if (row) dict.Add(row->unitTier, row);
        }
        m_DictValue = std::move(dict);
    }
    const auto* row = m_DictValue->Find(tier);
    // The caller gets a plain pointer into the shared row; the lookup's own reference keeps the
    // row alive as long as this class object holds it.
    return row ? row->get() : nullptr;
}

bool ClassTierData::IsCanUpgrade(CharacterGroupTier tier) {
    return static_cast<int>(tier) < static_cast<int>(Game::maxUnitTier);
}

CharacterGroupTier ClassTierData::GetTierUpgradeFrom(CharacterGroupTier tier) {
    // The sum is compared as an int before the cast, so a step past the top never becomes a tier.
    // If the maximum were Tier15 (14), Tier14 (13) would give 14, and Tier15 would give 15, cut
    // back to 14.
    const int next = static_cast<int>(tier) + 1;
    const int max = static_cast<int>(Game::maxUnitTier);
    return static_cast<CharacterGroupTier>(next < max ? next : max);
}

void ClassTierData::InitHighTierUnit() {
    // Increasing order makes the factor compound: a hitPoint of 10 in row 0 gives 120 in row 5 and
    // 1440 in row 10. Rows pair up by position, not by unitTier, so the list must be in tier
    // order. Rows 0 to 4 are never changed, so a second run gives the same values.
    for (std::size_t e = 5; e < tierConfig.size(); ++e) {
        if (!tierConfig[e] || !tierConfig[e - 5]) continue;
        tierConfig[e]->hitPoint = tierConfig[e - 5]->hitPoint * 12.0f;
        tierConfig[e]->attack = tierConfig[e - 5]->attack * 12.0f;
    }
}

void ReadValue(const engine::AssetNode& node, ClassTierData& target) {
    node.Require("unitClass", target.unitClass);
    node.Require("weight", target.weight);
    node.Require("unlockLevel", target.unlockLevel);
    node.Require("unlockLevelEnemy", target.unlockLevelEnemy);
    node["weight"].Check(target.weight >= 0, "a draw weight must not be negative");
    node["unlockLevel"].Check(target.unlockLevel >= 0, "must not be negative");
    node["unlockLevelEnemy"].Check(target.unlockLevelEnemy >= 0, "must not be negative");
    const engine::AssetNode rows = node["tierConfig"];
    const std::size_t n = rows.Size();
    rows.Check(n > 0, "a class needs at least one tier row");
    // Rows already in the target are dropped, so reading replaces the table and does not extend
    // it.
    target.tierConfig.clear();
    std::set<int> seen;
    for (std::size_t i = 0; i < n; ++i) {
        auto row = std::make_shared<UnitValueConfig>();
        rows.At(i).ReadTo(*row);
        // insert reports false for a tier already seen. Catching it here names the bad row, where
        // GetUnitValue would throw only at the first lookup.
        if (!seen.insert(static_cast<int>(row->unitTier)).second)
            rows.At(i)["unitTier"].Fail(CharacterGroupTiers::Name(row->unitTier) + " is listed twice");
        target.tierConfig.push_back(std::move(row));
    }
}

}  // namespace Quenzo

nlohmann::ordered_json UnitValueConfig::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["unitTier"] = CharacterGroupTiers::Name(unitTier);
    j["unitCount"] = unitCount;
    j["unitTemplate"] = unitTemplate;
    j["hitPoint"] = Quenzo::StoredJson::Float(hitPoint);
    j["attack"] = Quenzo::StoredJson::Float(attack);
    j["bounty"] = Quenzo::StoredJson::Float(bounty);
    j["secondPerAttack"] = Quenzo::StoredJson::Float(secondPerAttack);
    j["moveSpeed"] = Quenzo::StoredJson::Float(moveSpeed);
    return j;
}

nlohmann::ordered_json Quenzo::ClassTierData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["unitClass"] = CharacterClasses::Name(unitClass);
    j["weight"] = weight;
    j["unlockLevel"] = unlockLevel;
    j["unlockLevelEnemy"] = unlockLevelEnemy;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    // A null row is written as null, which keeps the positions of the rows after it.
    for (const auto& row : tierConfig) rows.push_back(row ? row->ToJson() : nlohmann::ordered_json(nullptr));
    j["tierConfig"] = std::move(rows);
    return j;
}
