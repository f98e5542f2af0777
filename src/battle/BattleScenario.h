#pragma once
// Named line-ups for the headless battle runs (tests, battle_sim): each unit's side, class, tier
// and x; allies stand at the arena's ally line, enemies at its enemy line, facing each other.
#include <string>
#include <string_view>
#include <vector>

#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"

struct BattleScenario {
    struct Unit {
        bool isAlly;
        CharacterClass unitClass;
        CharacterGroupTier tier;
        float x;
    };
    std::string name;
    std::vector<Unit> units;

    static const std::vector<BattleScenario>& All();
    // The scenario of that name, or null.
    static const BattleScenario* Find(std::string_view name);
};
