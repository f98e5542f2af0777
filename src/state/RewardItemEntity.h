#pragma once
// The battle-pass reward table: one row per pass level and track.
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "state/RewardConfigExtend.h"

namespace engine {
class AssetNode;
}

class RewardItemEntity {
public:
    struct Param {
        RewardConfigExtend reward;
        bool isPremium = false;  // the premium track
        int level = 0;           // the pass level, numbered 1, 2, 3 ... without gaps
        int killEnemy = 0;       // points from the level before to this one (read from the free track)

        nlohmann::ordered_json ToJson() const;
    };

    std::vector<Param> listParams;
    std::string googleDocUrl;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

void ReadValue(const engine::AssetNode& node, RewardItemEntity::Param& target);
// Asset form: {"listParams": [...], "googleDocUrl"}. Each track holds levels 1, 2, 3 ... without
// gaps or repeats, both tracks the same levels, and the first free level needs 0 points.
void ReadValue(const engine::AssetNode& node, RewardItemEntity& target);
