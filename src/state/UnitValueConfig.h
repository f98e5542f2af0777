#pragma once
// One row of a unit class's tier table: the statistics of one unit of that class and tier.
#include <string>
#include <nlohmann/json.hpp>

#include "state/CharacterGroupTier.h"

namespace engine {
class AssetNode;
}

class UnitValueConfig {
public:
    CharacterGroupTier unitTier = CharacterGroupTier::Tier1;  // the tier this row describes
    int unitCount = 0;               // unit figures standing in a slot of this tier
    std::string unitTemplate;        // name of the unit's object template for this tier (scene side)
    float hitPoint = 0.0f;           // hit points of one unit
    float attack = 0.0f;             // damage of one attack
    float bounty = 0.0f;             // gold paid when an enemy of this class and tier dies
    float secondPerAttack = 0.0f;    // seconds between attacks
    float moveSpeed = 0.0f;          // walking speed

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: an object with the members above (unitTemplate may be absent). Rejects a unit count
// below 1, negative hit points, attack, bounty or speed, and a non-positive attack interval.
void ReadValue(const engine::AssetNode& node, UnitValueConfig& target);
