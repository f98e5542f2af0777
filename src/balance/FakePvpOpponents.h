#pragma once
// The rules of the fake PvP arena that need no scene: the three generated opponents of a new list
// and the gold text of an opponent card. The arena controller calls them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "state/PvpData.h"

class FakeNameData;

class FakePvpOpponents {
public:
    static constexpr int kOpponentCount = 3;

    // Per opponent (min, max) multipliers of the player's board worth.
    struct Ranges {
        std::vector<engine::Vector2> enemyMultiplierHard{{1.1f, 1.4f}, {1.5f, 1.8f}, {1.8f, 2.2f}};
        std::vector<engine::Vector2> enemyMultiplierEasy{{1.1f, 1.2f}, {1.5f, 1.6f}, {1.8f, 2.0f}};
    };

    // The level offsets of the three opponents: 5, 10 and 18 with pvpBalanceVersion 0; otherwise
    // integers drawn from [1, 5), [5, 15) and [15, 30) on the engine's global generator.
    static std::array<int, kOpponentCount> LevelOffsets(int pvpBalanceVersion);

    // A new list of three opponents for a player at `playerLevel` (0-based) whose board is worth
    // `totalUnitCount` Tier1 units. Draws, in this order, on the engine's global generator: the
    // level offsets, then per opponent its country (from `names`), its name (uniformly from
    // `botNames`; "Player" when there are none) and its purchase count floor(uniform(min, max) x
    // totalUnitCount), the range taken from the Easy table with pvpBalanceVersion 1, else from the
    // Hard table (the last row when a table is short). Opponent i carries reward i, can be fought,
    // has fought 0 times and has no army yet; its level is playerLevel + offset + 1 (shown level).
    static std::vector<std::shared_ptr<PvpTuskelData>> MakeTuskels(int playerLevel, int totalUnitCount,
                                                                   int pvpBalanceVersion, const Ranges& ranges,
                                                                   const std::vector<std::string>& botNames,
                                                                   FakeNameData* names);

    // The countdown after the time spent away: secondsToReset minus the whole seconds from
    // `lastOffline` to `now`, counted in 64 bits (an unset last time is some 6.4e10 s ago) and 0
    // when the clock was set back, the result saturated to the int range.
    static int SecondsToResetAfterOffline(int secondsToReset, const engine::DateTime& lastOffline,
                                          const engine::DateTime& now);

    // The gold of an opponent card: "+" then gold / 10^9 and "B" above 10,000,000,000, gold / 10^6
    // and "M" above 10,000,000, gold / 1000 and "K" above 10,000, else the gold itself (integer
    // division).
    static std::string GoldRewardText(int64_t gold);
};
