/*
 * Checks the battle rules mostly as tables: a case holds inputs and the expected result, and a
 * loop runs the rule on it. GoldShares and the enemy budget carry state from one call to the next,
 * so the order of their calls matters; the BattleRules functions get their inputs with the call.
 * Many rows sit on either side of a limit, so a changed comparison shows up.
 */
#include "balance/BattleRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "balance/EnemyDispatchRules.h"
#include "balance/GoldShares.h"

namespace {

// The multiplier scales the even share but not the remainder, which is why total can differ from
// gold times multiplier.
struct ShareCase {
    const char* name;
    int enemies;
    int gold;
    float multiplier;
    std::vector<int> shares;
    int total;  // every kill of the starting army
};

TEST(GoldSharesTable, SharesOfTheLevelGold) {
    // 150 over 7 is 21 with 3 left, so the first three shares get one more. With 1.5 the even
    // share becomes 32, but the remainder stays that of 150, so three shares of 33 and four of 32
    // pay 227 and not 225. With 2 gold for 4 enemies the even share is 0 and the first two get 1.
    const std::vector<ShareCase> cases = {
        {"150 over 7", 7, 150, 1.0f, {22, 22, 22, 21, 21, 21, 21}, 150},
        {"150 x 1.5 over 7: remainder of G", 7, 150, 1.5f, {33, 33, 33, 32, 32, 32, 32}, 227},
        {"even split", 5, 150, 1.0f, {30, 30, 30, 30, 30}, 150},
        {"more enemies than gold", 4, 2, 1.0f, {1, 1, 0, 0}, 2},
        {"no enemy", 0, 150, 1.0f, {}, 0},
    };
    for (const auto& c : cases) {
        GoldShares g;
        g.Setup(c.enemies, c.gold, c.multiplier);
        EXPECT_EQ(g.shares(), c.shares) << c.name;
        int paid = 0;
        for (int i = 0; i < c.enemies; ++i) paid += g.Next();
        EXPECT_EQ(paid, c.total) << c.name;
    }
}

TEST(GoldSharesTable, KillsPastTheArmyPayTheLastShareAndNoShareThenPaysNothing) {
    GoldShares g;
    g.Setup(7, 150, 1.0f);
    for (int i = 0; i < 7; ++i) g.Next();
    // The eighth and ninth kill repeat the last share, 21, instead of reading past the seven
    // shares.
    EXPECT_EQ(g.Next(), 21);
    EXPECT_EQ(g.Next(), 21);
    g.Setup(0, 150, 1.0f);
    EXPECT_EQ(g.Next(), 0);
    g.Setup(3, 150, 1.0f);
    EXPECT_EQ(g.index(), 0u) << "a new set-up starts again at the first share";
}

struct WaveCase {
    float numEnemy;
    int idle;
    int sent;
};

TEST(EnemyWaveTable, WaveSizes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The number is rounded up and then limited to the idle units: 2.3 sends 3 of 5, but 1 of 1.
    // Negative numbers and NaN send nobody; NaN needs its own row because ordered comparisons with
    // it are false.
    const std::vector<WaveCase> cases = {{2.3f, 5, 3}, {2.3f, 1, 1}, {0.5f, 5, 1}, {0.0f, 5, 0}, {3.0f, 5, 3},
                                         {7.0f, 5, 5}, {2.0f, 0, 0},  {-1.0f, 5, 0}, {nan, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(EnemyDispatchRules::WaveSize(c.numEnemy, c.idle), c.sent) << c.numEnemy << " of " << c.idle;
}

TEST(EnemyAiTable, BudgetsAndModes) {
    using M = EnemyDispatchRules::Mode;
    struct BudgetCase {
        float power;
        int idle, dead, live;
    };
    // Power is the percentage of idle units meant to live, limited to 0 to 100: 30 with 10 idle
    // gives 3 live and 7 dead, 150 counts as 100 and -5 as 0.
    for (const auto& c : std::vector<BudgetCase>{{100, 10, 0, 10}, {0, 10, 10, 0}, {30, 10, 7, 3}, {150, 4, 0, 4}, {-5, 4, 4, 0}}) {
        const auto b = EnemyDispatchRules::AiBudget(c.power, c.idle);
        EXPECT_EQ(b.maxDead, c.dead) << c.power;
        EXPECT_EQ(b.maxLive, c.live) << c.power;
    }
    // A budget lists deaths first, then lives. The flag decides only when both are left, so the
    // first two calls pass the flag that would pick the other mode.
    EXPECT_EQ(EnemyDispatchRules::ChooseMode({0, 5}, false), M::PerfectMove);
    EXPECT_EQ(EnemyDispatchRules::ChooseMode({5, 0}, true), M::PerfectDead);
    EXPECT_EQ(EnemyDispatchRules::ChooseMode({2, 2}, true), M::PerfectMove);
    EXPECT_EQ(EnemyDispatchRules::ChooseMode({2, 2}, false), M::PerfectDead);
}

TEST(EnemyAiTable, AWaitingUnitLeavesWhenTheMomentSuitsItsModeOrSwitches) {
    using M = EnemyDispatchRules::Mode;
    struct CheckCase {
        const char* name;
        M mode;
        EnemyDispatchRules::Budget budget;
        bool flank, centre;
        bool leave;
        M leaveMode;
    };
    // A unit in PerfectMove leaves when flank is false, one in PerfectDead when centre is true.
    // Otherwise it switches if the other budget has something left, but PerfectDead switches only
    // on a clear road: with the train beside it, it waits even though a life is left.
    const std::vector<CheckCase> cases = {
        {"move, road clear", M::PerfectMove, {0, 3}, false, false, true, M::PerfectMove},
        {"move, train on its line only", M::PerfectMove, {0, 3}, false, true, true, M::PerfectMove},
        {"move, train beside, no deaths left: waits", M::PerfectMove, {0, 3}, true, true, false, M::PerfectMove},
        {"move, train beside, a death left: switches", M::PerfectMove, {1, 3}, true, false, true, M::PerfectDead},
        {"dead, train on its line", M::PerfectDead, {3, 0}, true, true, true, M::PerfectDead},
        {"dead, road clear, no lives left: waits", M::PerfectDead, {3, 0}, false, false, false, M::PerfectDead},
        {"dead, road clear, a life left: switches", M::PerfectDead, {3, 1}, false, false, true, M::PerfectMove},
        {"dead, train only beside: waits", M::PerfectDead, {3, 1}, true, false, false, M::PerfectDead},
    };
    for (const auto& c : cases) {
        const auto step = EnemyDispatchRules::Check(c.mode, c.budget, c.flank, c.centre);
        EXPECT_EQ(step.leave, c.leave) << c.name;
        EXPECT_EQ(step.mode, c.leaveMode) << c.name;
    }
    EnemyDispatchRules::Budget b{2, 2};
    EnemyDispatchRules::Spend(b, M::PerfectDead);
    EnemyDispatchRules::Spend(b, M::PerfectMove);
    EXPECT_EQ(b.maxDead, 1);
    EXPECT_EQ(b.maxLive, 1);
}

TEST(BattleRatio, ADenominatorOfZeroGivesZero) {
    // Plain division would give infinity here and NaN on the next line.
    EXPECT_EQ(BattleRules::Ratio(3.0f, 0.0f), 0.0f);
    EXPECT_EQ(BattleRules::Ratio(0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(BattleRules::Ratio(1.0f, 4.0f), 0.25f);
}

TEST(LevelOffsetTable, Gains) {
    struct OffsetCase {
        float ratio;
        int played;
        bool lastTwoOnce;
        float gain;
    };
    // A ratio of 0.8 gains 1 and 0.5 gains a half. Below that, three played with the flag set gain
    // 1, while two with it or three without it gain 0.
    const std::vector<OffsetCase> cases = {{0.8f, 0, false, 1.0f},  {1.0f, 5, true, 1.0f},   {0.79f, 0, false, 0.5f},
                                           {0.5f, 9, true, 0.5f},   {0.49f, 3, true, 1.0f},  {0.49f, 2, true, 0.0f},
                                           {0.49f, 3, false, 0.0f}, {0.0f, 0, false, 0.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(BattleRules::LevelOffsetGain(c.ratio, c.played, c.lastTwoOnce), c.gain) << c.ratio << " " << c.played;
}

TEST(RatingTable, ThePromptShowsAtTheScheduledLevelAtMostThreeTimes) {
    // The result is the next multiple of 30 strictly above the level: 29 gives 30, but 30 gives
    // 60.
    EXPECT_EQ(BattleRules::GetNextLevelShowRating(0), 30);
    EXPECT_EQ(BattleRules::GetNextLevelShowRating(29), 30);
    EXPECT_EQ(BattleRules::GetNextLevelShowRating(30), 60);
    EXPECT_EQ(BattleRules::GetNextLevelShowRating(59), 60);
    EXPECT_EQ(BattleRules::GetNextLevelShowRating(60), 90);
    struct RatingCase {
        const char* name;
        bool win;
        int type, count, next;
        bool rated;
        int level;
        bool shows;
    };
    const std::vector<RatingCase> cases = {
        {"win from 29 reaches 30", true, 2, 0, 30, false, 30, true},
        {"shown three times", true, 2, 3, 30, false, 30, false},
        {"shown twice", true, 2, 2, 30, false, 30, true},
        {"rated", true, 2, 0, 30, true, 30, false},
        {"loss", false, 2, 0, 30, false, 30, false},
        {"prompt off", true, 0, 0, 30, false, 30, false},
        {"not the scheduled level", true, 2, 0, 30, false, 31, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BattleRules::ShouldShowRating(c.win, c.type, c.count, c.next, c.rated, c.level), c.shows) << c.name;
}

TEST(SendVerdictTable, Bands) {
    using B = BattleRules::SendBand;
    struct BandCase {
        int arrived, total;
        B band;
    };
    // The band follows the share that arrived: 2 of 10 is still VeryLow, 3 is Low. A total of 0
    // falls in VeryLow too.
    const std::vector<BandCase> cases = {{0, 10, B::VeryLow}, {2, 10, B::VeryLow}, {3, 10, B::Low},     {5, 10, B::Medium},
                                         {7, 10, B::High},    {9, 10, B::VeryHigh}, {10, 10, B::VeryHigh}, {0, 0, B::VeryLow}};
    for (const auto& c : cases) EXPECT_EQ(BattleRules::GetSendBand(c.arrived, c.total), c.band) << c.arrived << "/" << c.total;
}

TEST(ReviveRuleTable, Conditions) {
    // Flag on, not offered, not PvP, 3 dead allies (minimum 2), 2 of 10 enemies left (threshold 20 %).
    auto base = [] {
        BattleRules::ReviveInputs in;
        in.isHaveReviveUnit = true;
        in.deadAllyCount = 3;
        in.minAllyUnitNeedToRevive = 2;
        in.enemyCount = 2;
        in.enemyCountAtStart = 10;
        in.revivePercentEnemyUnitRemain = 20;
        return in;
    };
    struct ReviveCase {
        const char* name;
        void (*change)(BattleRules::ReviveInputs&);
        bool offered;
    };
    // In the base case 2 of 10 enemies is exactly the 20 percent threshold and still offers; 3 of
    // 10 does not. No enemy at the start counts as nothing remaining, so the offer stands.
    const std::vector<ReviveCase> cases = {
        {"all conditions hold", [](BattleRules::ReviveInputs&) {}, true},
        {"flag off", [](BattleRules::ReviveInputs& in) { in.isHaveReviveUnit = false; }, false},
        {"already offered", [](BattleRules::ReviveInputs& in) { in.haveAlreadyRevive = true; }, false},
        {"PvP", [](BattleRules::ReviveInputs& in) { in.isFightPvp = true; }, false},
        {"pool below the minimum", [](BattleRules::ReviveInputs& in) { in.deadAllyCount = 1; }, false},
        {"pool at the minimum", [](BattleRules::ReviveInputs& in) { in.deadAllyCount = 2; }, true},
        {"remainder above the threshold", [](BattleRules::ReviveInputs& in) { in.enemyCount = 3; }, false},
        {"no enemy at the start", [](BattleRules::ReviveInputs& in) { in.enemyCount = in.enemyCountAtStart = 0; }, true},
    };
    for (const auto& c : cases) {
        BattleRules::ReviveInputs in = base();
        c.change(in);
        EXPECT_EQ(BattleRules::ShouldOfferRevive(in), c.offered) << c.name;
    }
}

TEST(ReviveRuleTable, RevivesAShareOfTheStartingArmy) {
    EXPECT_EQ(BattleRules::UnitsToRevive(10, 50), 5);
    // Half of 7 is 3.5, which is rounded down to 3.
    EXPECT_EQ(BattleRules::UnitsToRevive(7, 50), 3);
    EXPECT_EQ(BattleRules::UnitsToRevive(0, 50), 0);
}

}  // namespace
