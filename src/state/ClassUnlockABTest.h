#pragma once
// A variant of the unit unlock levels: per class, the level from which cards may show it and the
// level from which enemy armies may use it. The A/B application writes a variant's rows into the
// class tables in force.
#include <vector>

#include <nlohmann/json.hpp>

#include "state/CharacterClass.h"

namespace engine {
class AssetNode;
}

struct ClassUnlock {
    CharacterClass characterClass = CharacterClass::PunchMan;
    int unlockLevel = 0;
    int unlockLevelEnemy = 0;
};

class ClassUnlockABTest {
public:
    std::vector<ClassUnlock> classUnlocks;

    // Asset form, members in declaration order.
    nlohmann::ordered_json ToJson() const;
};

// Asset form: {"classUnlocks": [{"characterClass", "unlockLevel", "unlockLevelEnemy"}]}, classes
// by name or value. Rejects a class that is not a unit class (None, All, bosses), a class listed
// twice and negative levels.
void ReadValue(const engine::AssetNode& node, ClassUnlock& target);
void ReadValue(const engine::AssetNode& node, ClassUnlockABTest& target);
