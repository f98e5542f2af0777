#pragma once
// One daily mission: its text ("@" marks where the progress goes), unlock level, target and reward.
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "state/RewardConfigExtend.h"

namespace engine {
class AssetNode;
}

class DailyMissionData {
public:
    std::string description;
    int levelUnlock = 0;   // shown level from which the mission can be drawn
    int condition = 0;     // the target count
    std::vector<RewardConfigExtend> reward;  // the first element decides the reward's display

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: {"description", "levelUnlock", "condition" (at least 1), "reward" (non-empty)}.
void ReadValue(const engine::AssetNode& node, DailyMissionData& target);
