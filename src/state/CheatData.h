#pragma once
// The developer console's cheat line-ups.
#include <vector>
#include <nlohmann/json.hpp>

#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"

namespace engine {
class AssetNode;
}

namespace Quenzo {

class CheatSpawnData {
public:
    CharacterClass unitClass = CharacterClass::PunchMan;
    CharacterGroupTier unitTier = CharacterGroupTier::Tier1;
    int count = 0;  // how many consecutive slots get this unit

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

class CheatData {
public:
    int landSlotsCount = 0;                  // slots the cheat ally board is rebuilt with
    std::vector<CheatSpawnData> spawnAlly;   // the ally line-up, filling those slots in order
    std::vector<CheatSpawnData> spawnEnemy;  // the enemy line-up of the cheat enemy level

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

void ReadValue(const engine::AssetNode& node, CheatSpawnData& target);
// Asset form: {"landSlotsCount" (0 to 40), "spawnAlly", "spawnEnemy"}.
void ReadValue(const engine::AssetNode& node, CheatData& target);

}  // namespace Quenzo
