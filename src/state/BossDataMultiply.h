#pragma once
// The hit-point bands of one boss class.
#include <vector>
#include <nlohmann/json.hpp>

#include "state/CharacterClass.h"
#include "state/MultiplyData.h"

namespace engine {
class AssetNode;
}

class BossDataMultiply {
public:
    CharacterClass bossClass = CharacterClass::BossPunchMan;
    std::vector<MultiplyData> data;  // authored in increasing minLv

    // The product of the bands up to `level`: each band contributes one factor per level from its
    // first level up to `level`, ending where the next band begins; a level equal to the next
    // band's minLv is counted by both bands. 1 before the first band. Single precision.
    float GetMultiply(int level) const;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: {"bossClass", "data": [{"minLv", "multiply"}]}. Rejects a non-boss class, an empty
// table, bands out of increasing minLv order and non-positive factors.
void ReadValue(const engine::AssetNode& node, BossDataMultiply& target);
