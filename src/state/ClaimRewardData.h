#pragma once
// A claim-reward sequence that was taken and is not over yet, kept in the player record so that it
// survives a restart: the rewards from the current one on, the repeat number of the current one,
// the flag it was raised with, and, while a card of the current reward is on screen, the class or
// gold amount fixed for that card (shown again as it was).
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/CharacterClass.h"
#include "state/RewardConfigExtend.h"

namespace engine {
class AssetNode;
}

namespace Quenzo {

class ClaimRewardData {
public:
    std::vector<RewardConfigExtend> rewards;  // the current reward first
    int count = 1;                            // repeat number of the current reward, from 1
    bool isUnlockSlotWhenNotEnough = false;
    bool isShown = false;  // a card of the current reward is on screen with the values below
    CharacterClass unitClaim = CharacterClass::PunchMan;
    int64_t value = 0;

    // Stored form: {"rewards": [{"type", "unit", "multiply", "minValue", "count"}...], "count",
    // "isUnlockSlotWhenNotEnough", "isShown", "unitClaim", "value"}; members absent from the
    // text keep their defaults.
    nlohmann::ordered_json ToJson() const;
    static ClaimRewardData FromStored(const engine::AssetNode& node);
};

}  // namespace Quenzo
