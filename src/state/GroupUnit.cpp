/*
 * Applies the board's merge and move rules to slot records and converts those records to and from
 * JSON. Callers test a pair of slots with IsCanMerge or IsCanMove, then change both with
 * SetMergeTo or SetMoveTo; the automatic merge runs the same test and step over a whole list.
 * Emptiness is carried by the class alone, so setting it to None is what frees a slot.
 */
#include "state/GroupUnit.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "state/ClassTierData.h"
#include "state/Game.h"
#include "state/StoredJson.h"

namespace Quenzo {

bool GroupUnit::IsCanMerge(const GroupUnit& other) const {
    return !IsEmpty() && position != other.position && unitClass == other.unitClass && unitTier == other.unitTier &&
           ClassTierData::IsCanUpgrade(unitTier);
}

// This holds in both directions, but SetMoveTo acts only onto an empty target, so call that on the
// occupied slot.
bool GroupUnit::IsCanMove(const GroupUnit& other) const { return IsEmpty() || other.IsEmpty(); }

void GroupUnit::SetMergeTo(GroupUnit& other) {
    if (other.IsEmpty()) {
        engine::Log::Error("Try merge group None");
        return;
    }
    other.unitTier = ClassTierData::GetTierUpgradeFrom(other.unitTier);
    // The tier and listUnits stay as they were; only the class marks this slot empty.
    unitClass = CharacterClass::None;
}

void GroupUnit::SetMoveTo(GroupUnit& other) {
    if (!other.IsEmpty()) return;
    other.unitClass = unitClass;
    other.unitTier = unitTier;
    // The handles are copied before the source list is cleared, so each unit ends up in one slot.
    other.listUnits.insert(other.listUnits.end(), listUnits.begin(), listUnits.end());
    listUnits.clear();
    unitClass = CharacterClass::None;
}

void GroupUnit::CheckAutoMerge(const std::vector<std::shared_ptr<GroupUnit>>& list) {
    MergeScratch scratch;
    CheckAutoMerge(list, scratch);
}

// Given A, B and C of one class at Tier1, A raises B and C to Tier2 and empties; B, if still
// upgradable, then raises C again. The scratch lists hold raw pointers, usable only while the list
// keeps its records alive.
void GroupUnit::CheckAutoMerge(const std::vector<std::shared_ptr<GroupUnit>>& list, MergeScratch& scratch) {
    std::vector<GroupUnit*>& candidates = scratch.candidates;
    std::vector<GroupUnit*>& matches = scratch.matches;
    candidates.clear();
    for (const auto& g : list)
        if (g && !g->IsEmpty() && g->unitTier != Game::maxUnitTier) candidates.push_back(g.get());
    for (GroupUnit* candidate : candidates) {
        // The matches are collected before the first merge empties the candidate.
        matches.clear();
        for (const auto& g : list)
            if (g && candidate->IsCanMerge(*g)) matches.push_back(g.get());
        for (GroupUnit* match : matches) candidate->SetMergeTo(*match);
    }
}

nlohmann::ordered_json GroupUnit::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["unitClass"] = static_cast<int>(unitClass);
    j["unitTier"] = static_cast<int>(unitTier);
    j["position"] = position;
    return j;
}

GroupUnit GroupUnit::FromStored(const engine::AssetNode& node) {
    GroupUnit g;
    StoredJson::ReadEnumInt(node, "unitClass", g.unitClass);
    StoredJson::ReadEnumInt(node, "unitTier", g.unitTier);
    node.Read("position", g.position);
    return g;
}

void ReadValue(const engine::AssetNode& node, GroupUnit& target) {
    node.Require("unitClass", target.unitClass);
    node.Require("unitTier", target.unitTier);
    node.Require("position", target.position);
    node["unitClass"].Check(target.unitClass != CharacterClass::All, "a slot cannot hold the class All");
}

}  // namespace Quenzo
