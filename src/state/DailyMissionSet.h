#pragma once
// The daily-mission definitions, one per mission kind. The order of the members is part of the
// stored mission record (a mission's index in the list is its key there).
#include <memory>
#include <vector>
#include <nlohmann/json.hpp>

#include "state/DailyMissionData.h"

namespace engine {
class AssetNode;
}

class DailyMissionSet {
public:
    std::shared_ptr<DailyMissionData> completeMission5;
    std::shared_ptr<DailyMissionData> killEnemies200;
    std::shared_ptr<DailyMissionData> buyUnit3;
    std::shared_ptr<DailyMissionData> captureNeutralUnit6;
    std::shared_ptr<DailyMissionData> killBatMan10;
    std::shared_ptr<DailyMissionData> killBigBrother10;
    std::shared_ptr<DailyMissionData> killHooligan50;
    std::shared_ptr<DailyMissionData> killChairThrower40;
    std::shared_ptr<DailyMissionData> killDoggo20;
    std::shared_ptr<DailyMissionData> perfectRun5;
    std::shared_ptr<DailyMissionData> mergeUnit5;
    std::shared_ptr<DailyMissionData> trainCrash5;
    std::shared_ptr<DailyMissionData> win5;
    std::shared_ptr<DailyMissionData> winArena3;

    std::vector<std::shared_ptr<DailyMissionData>> m_ListAllMission;

    static constexpr int kMissionCount = 14;
    // The member names in declaration order.
    static const char* const kMemberNames[kMissionCount];

    // The members in declaration order (unset ones included, as nullptr).
    std::vector<std::shared_ptr<DailyMissionData>> AllMissions() const;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: one member per mission (an asset name or an inline mission), all of them required.
void ReadValue(const engine::AssetNode& node, DailyMissionSet& target);
