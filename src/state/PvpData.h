#pragma once
// The fake-PvP state of the player record: the three generated opponents, the chest progress and
// the reset countdown. The arena's behaviour lives with the arena controller.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SafeLong.h"
#include "state/GroupUnit.h"

namespace engine {
class AssetNode;
}

enum class PvpRewardType : int { Gold = 0, Card1 = 1, Card3 = 2 };

// One opponent.
class PvpTuskelData {
public:
    std::optional<std::string> name;   // shown upper-cased
    int level = 0;                     // shown level
    int totalUnitCount = 0;            // Tier1 purchases that build its army
    // Its army: unset until generated on the first battle against it, then kept.
    std::optional<std::vector<std::shared_ptr<Quenzo::GroupUnit>>> listTotalUnit;
    PvpRewardType reward = PvpRewardType::Gold;
    bool isCanFight = false;           // false once beaten
    int countFight = 0;                // battles started against it
    std::optional<std::string> codeCountry;

    nlohmann::ordered_json ToJson() const;
    static PvpTuskelData FromStored(const engine::AssetNode& node);
};

class PvpData {
public:
    static constexpr int TIME_RESET = 1800;  // seconds between opponent lists

    bool isUnlock = false;       // the arena has been unlocked once
    bool isFightPvp = false;     // the current or next battle is a PvP battle
    bool isHasReward = false;    // a won reward waits for the game-over next button
    bool isAfterWinPvp = false;  // reopen the selection panel at the next battle set-up
    int enemyIndex = 0;          // the chosen opponent
    std::optional<std::vector<std::shared_ptr<PvpTuskelData>>> tuskels;  // the three opponents
    int treasureBattleCount = 0; // wins since the chest was last claimed
    int secondsToReset = 0;      // seconds left until the list is renewed
    std::optional<Quenzo::SafeLong> safeNextGoldReward;  // gold reward of the Gold opponent

    // Element enemyIndex of tuskels; nullptr when there is no such opponent.
    std::shared_ptr<PvpTuskelData> GetCurrentEnemy() const;
    // Reads and writes safeNextGoldReward, creating it with 0 on first use.
    int64_t nextGoldReward();
    void setNextGoldReward(int64_t value);

    // Stored form: the members above in declaration order (TIME_RESET and the property excluded).
    nlohmann::ordered_json ToJson() const;
    static PvpData FromStored(const engine::AssetNode& node);
};
