#pragma once
// A talent table: per talent its draw weight, its highest level and its value at each level. The
// game ships two (the second one holds the dispatch talent, see the talent controller).
//
// The value of level L is element L of levelParams (its `level` member is not consulted), so a row
// holds maxLevel + 1 elements, for levels 0 to maxLevel.
#include <vector>

#include <nlohmann/json.hpp>

#include "state/TalentType.h"

namespace engine {
class AssetNode;
}

class TalentItemEntity {
public:
    struct LevelParam {
        int level = 0;
        float value = 0.0f;  // a percentage (15 for 15 %), or a group count for NumGroupAllySend
    };
    struct Param {
        TalentType talentType = TalentType::None;
        int weight = 0;    // chance in the draw; 0 or less keeps the talent out of it
        int maxLevel = 0;  // the talent is not drawn at or above this level
        std::vector<LevelParam> levelParams;
    };

    std::vector<Param> Params;

    // The editor's default content (an authoring aid): one row for each of the ten talents, weight
    // 1, maxLevel 20, levels 0 to 20 valued 2i (health, attack, kill gold), 3i (unit price) or i.
    void CreateTemporaryData();

    // Asset form, members in declaration order.
    nlohmann::ordered_json ToJson() const;
};

// Asset form: {"Params": [{"talentType", "weight", "maxLevel", "levelParams": [{"level", "value"}]}]},
// talents by name or value. Rejects Random as a row, a talent listed twice (None rows may repeat;
// they are left out of the game's view), a negative maxLevel, fewer than maxLevel + 1 level rows,
// non-finite values, and a unit price discount of 100 % or more (a card would cost nothing).
void ReadValue(const engine::AssetNode& node, TalentItemEntity::LevelParam& target);
void ReadValue(const engine::AssetNode& node, TalentItemEntity::Param& target);
void ReadValue(const engine::AssetNode& node, TalentItemEntity& target);
