#pragma once
// Shared resources: the battle-pass reward table and sprite names for reward icons and cards.
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "state/RewardItemEntity.h"

namespace engine {
class AssetNode;
}

class GameResources {
public:
    std::shared_ptr<RewardItemEntity> rewardBattlePassV1;
    std::vector<std::string> listIconGold;
    std::vector<std::string> listIconGem;
    std::vector<std::string> listCardCharacterStar;
    std::string archerSpr;
    std::string battlePassFree;
    std::string battlePassPremium;

    const std::shared_ptr<RewardItemEntity>& RewardBattlePass() const { return rewardBattlePassV1; }

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: the members above; the reward table is required.
void ReadValue(const engine::AssetNode& node, GameResources& target);
