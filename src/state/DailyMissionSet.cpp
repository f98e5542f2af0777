/*
 * Reads the daily missions from asset nodes and writes them back as JSON. Three lists, the member
 * names, the pointers returned by AllMissions and the field addresses in ReadValue, are matched by
 * index alone, so they must keep one common order. Loading visits the named members, each of which
 * pulls in its own mission record, and writing walks the same names again.
 */
#include "state/DailyMissionSet.h"

#include "engine/Resources.h"

const char* const DailyMissionSet::kMemberNames[kMissionCount] = {
    "completeMission5", "killEnemies200", "buyUnit3",           "captureNeutralUnit6", "killBatMan10",
    "killBigBrother10", "killHooligan50", "killChairThrower40", "killDoggo20",         "perfectRun5",
    "mergeUnit5",       "trainCrash5",    "win5",               "winArena3",
};

// Builds a new vector on each call, but its pointers share the mission objects with the members.
// Unset missions stay in as null so that index i still matches kMemberNames[i].
std::vector<std::shared_ptr<DailyMissionData>> DailyMissionSet::AllMissions() const {
    return {completeMission5, killEnemies200, buyUnit3,           captureNeutralUnit6, killBatMan10,
            killBigBrother10, killHooligan50, killChairThrower40, killDoggo20,         perfectRun5,
            mergeUnit5,       trainCrash5,    win5,               winArena3};
}

void ReadValue(const engine::AssetNode& node, DailyMissionData& target) {
    node.Require("description", target.description);
    node.Require("levelUnlock", target.levelUnlock);
    node.Require("condition", target.condition);
    node["condition"].Check(target.condition >= 1, "a mission's target must be at least 1");
    node.Require("reward", target.reward);
    node["reward"].Check(!target.reward.empty(), "a mission needs a reward");
}

void ReadValue(const engine::AssetNode& node, DailyMissionSet& target) {
    // Addresses of the members, so that the loop can assign each one by the index of its name.
    std::shared_ptr<DailyMissionData>* fields[DailyMissionSet::kMissionCount] = {
        &target.completeMission5, &target.killEnemies200, &target.buyUnit3,           &target.captureNeutralUnit6,
        &target.killBatMan10,     &target.killBigBrother10, &target.killHooligan50,   &target.killChairThrower40,
        &target.killDoggo20,      &target.perfectRun5,    &target.mergeUnit5,         &target.trainCrash5,
        &target.win5,             &target.winArena3};
    for (int i = 0; i < DailyMissionSet::kMissionCount; ++i) {
        const engine::AssetNode member = node[DailyMissionSet::kMemberNames[i]];
        *fields[i] = member.Ref<DailyMissionData>();
        if (!*fields[i]) member.Fail("a mission must not be null");
    }
    // Empties the run-time list, which could otherwise still hold missions from before this read.
    target.m_ListAllMission.clear();
}

nlohmann::ordered_json DailyMissionData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["description"] = description;
    j["levelUnlock"] = levelUnlock;
    j["condition"] = condition;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& r : reward) list.push_back(r.ToJson());
    j["reward"] = std::move(list);
    return j;
}

nlohmann::ordered_json DailyMissionSet::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    const auto missions = AllMissions();
    // An unset mission is written as null under its name, a value that ReadValue rejects.
    for (int i = 0; i < kMissionCount; ++i)
        j[kMemberNames[i]] = missions[static_cast<std::size_t>(i)] ? missions[static_cast<std::size_t>(i)]->ToJson()
                                                                   : nlohmann::ordered_json(nullptr);
    return j;
}
