#pragma once
// One reward of the shop, the battle pass, offers, missions and the calendar.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "state/CharacterClass.h"
#include "state/ResourceType.h"

namespace engine {
class AssetNode;
}

class RewardConfigExtend {
public:
    Quenzo::ResourceType type = Quenzo::ResourceType::Gold;  // Gold, Card and Land are granted
    CharacterClass unit = CharacterClass::PunchMan;  // for Card: the class; All = the next card draw
    float multiply = 0.0f;   // Gold: multiple of the recruit price; Card: the tier number (1 = Tier1)
    float ratio = 0.0f;      // draw weight where rewards are drawn by weight
    int64_t minValue = 0;    // Gold: the least amount paid (no minimum while money is fixed)
    int count = 0;           // times the reward is granted (Card: the number of units)

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: {"type", "unit", "multiply", "ratio", "minValue", "count"}; ratio, minValue and unit
// may be absent. Rejects negative amounts and weights, and a card whose tier number is outside
// 1 to 20 or whose class is a boss class.
void ReadValue(const engine::AssetNode& node, RewardConfigExtend& target);
