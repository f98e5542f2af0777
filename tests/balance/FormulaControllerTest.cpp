/*
 * Checks the numbers FormulaController derives from a player's state: enemy counts, prices for
 * cards, land and talents, and the split of an enemy count into unit tiers. In the first group a
 * fake source holds the inputs in open fields; a test changes a field and asks the controller
 * again, which must see the change without being rebuilt. The second group runs the controller on
 * the game's real records, first the shared ones found through the pool and then a set handed in,
 * to show that reads and level changes reach the right objects.
 */
#include "balance/FormulaController.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "balance/RecordFormulaSource.h"
#include "core/Pool.h"
#include "core/ProcessReset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "state/BaseGameConfig.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"
#include "support/SceneFixture.h"

namespace {

using T = CharacterGroupTier;
constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Stands in for the player, config and game records. SetPlayerLevel writes back into player, which
// the developer printouts need, since they step through levels and then restore the old one.
class FakeFormulaSource : public IFormulaSource {
public:
    FormulaPlayerState player;
    FormulaData formula;
    int firstSlotBuy = 1;
    std::vector<int> slotPrice, fixedV1, fixedV2;
    FormulaSwitches switches;

    FormulaPlayerState Player() override { return player; }
    void SetPlayerLevel(int level) override { player.level = level; }
    const FormulaData& Formula() override { return formula; }
    int FirstSlotBuy() override { return firstSlotBuy; }
    const std::vector<int>& SlotPrice() override { return slotPrice; }
    const std::vector<int>& SlotPriceFixedV1() override { return fixedV1; }
    const std::vector<int>& SlotPriceFixedV2() override { return fixedV2; }
    FormulaSwitches Switches() override { return switches; }
};

// Answers with value for LowerUnitPrice and with 1000 for other talents, so a price built on the
// wrong talent comes out plainly wrong. The asked list lets a test check the types afterwards.
class FixedTalentValues : public ITalentValueSource {
public:
    float value = 0.0f;
    std::vector<TalentType> asked;
    float GetTalentValue(TalentType type) override {
        asked.push_back(type);
        return type == TalentType::LowerUnitPrice ? value : 1000.0f;
    }
};

class FormulaControllerTest : public ::testing::Test {
protected:
    FormulaControllerTest() : controller(source, talents) {}

    // Every level is worth `count` enemies.
    void SetEnemyCount(float count) {
        source->formula.a = 0.0f;
        source->formula.b = count;
        source->formula.k = 1e9f;
    }
    // Value(level) = level.
    void SetLinearLevels() {
        source->formula.a = 1.0f;
        source->formula.b = 0.0f;
        source->formula.k = 1e9f;
    }

    std::shared_ptr<FakeFormulaSource> source = std::make_shared<FakeFormulaSource>();
    std::shared_ptr<FixedTalentValues> talents = std::make_shared<FixedTalentValues>();
    // Has to stay below source and talents: members are initialised in the order they are
    // declared, and the constructor passes both pointers on to the controller.
    FormulaController controller;
};

// All twenty tiers from Tier20 down, the given ones set, the others 0.
TierCountList AllTiers(std::map<T, int> set) {
    TierCountList list;
    // The order matters as much as the counts, because the tests compare whole lists. It relies on
    // tier values running from 0 to kCount - 1.
    for (int i = CharacterGroupTiers::kCount - 1; i >= 0; --i) {
        const T tier = static_cast<T>(i);
        list.emplace_back(tier, set.count(tier) ? set[tier] : 0);
    }
    return list;
}

// Makes the message of a failed comparison readable by leaving out tiers with a count of 0.
std::string Describe(const TierCountList& list) {
    std::string s;
    for (const auto& [tier, count] : list)
        if (count != 0) s += CharacterGroupTiers::Name(tier) + ":" + std::to_string(count) + " ";
    return s;
}

TEST_F(FormulaControllerTest, EnemyCountUsesTheNextLevelAndTheOffsetWhenAsked) {
    SetLinearLevels();
    // EnemyCount reads the level after the player's: level 3 gives 4. The offset joins in when
    // skipLevelOffset is true and is ignored when it is false. The sum is taken down to a whole
    // level, so 2 + 1 - 0.5 = 2.5 reads level 2.
    struct Case {
        int level;
        float offset;
        bool skipLevelOffset;
        int count;
    } cases[] = {
        {0, 0.0f, false, 1},   {3, 0.0f, false, 4},  {4, 0.0f, false, 10},  // level 5 reads level 10
        {9, 0.0f, false, 15},  {2, 2.7f, false, 3},  {2, 2.7f, true, 10},   // 2 + 1 + 2 = 5 -> 10
        {2, -0.5f, true, 2},
        {kIntMax, 0.0f, false, 2000000000},  // level + 1 does not wrap; two blocks of 1e9 levels
        {kIntMax, 1e10f, true, 2000000000},
    };
    for (const auto& c : cases) {
        source->player.level = c.level;
        source->player.levelOffset = c.offset;
        source->switches.skipLevelOffset = c.skipLevelOffset;
        EXPECT_EQ(controller.EnemyCount(), c.count) << c.level << " " << c.offset << " " << c.skipLevelOffset;
    }
}

TEST_F(FormulaControllerTest, RecruitPriceCountsCardsAndAppliesTheDiscountInSinglePrecision) {
    // With fixedMoneyVer 0 both methods return the same discounted price. With fixed money the
    // first one leaves the talent out, and the second gives 220 * 0.67 = 147.4, cut to 147.
    struct Case {
        const char* name;
        int fixedMoneyVer;
        bool countAds;
        float talent;
        int64_t recruit, bought;
    } cases[] = {
        // 5 cards, 2 of them by ads: count 3 -> 50, or count 5 (nerfed to 8) -> 100.
        {"ads not counted", 0, false, 0.0f, 50, 50},
        {"ads counted", 0, true, 0.0f, 100, 100},
        // 0.67f (1 - 33 / 100 in float) x 100 is 66.999996: truncated to 66, not 67.
        {"discount", 0, true, 33.0f, 66, 66},
        {"discount of 15", 0, true, 15.0f, 85, 85},
        // Fixed money: the recruit price is goldPerCard; only the bought price is discounted.
        {"fixed", 1, false, 0.0f, 220, 220},
        {"fixed with discount", 2, false, 33.0f, 220, 147},
        {"fixed, full discount", 1, false, 100.0f, 220, 0},
    };
    source->player.numberCardBuy = 5;
    source->player.numberCardBuyWithAds = 2;
    for (const auto& c : cases) {
        source->switches.fixedMoneyVer = c.fixedMoneyVer;
        source->switches.isCardPriceCountAds = c.countAds;
        talents->value = c.talent;
        EXPECT_EQ(controller.CurrentRecruitPrice(), c.recruit) << c.name;
        EXPECT_EQ(controller.CurrentRecruitPriceTalentApply(), c.bought) << c.name;
    }
    // The talent source was asked about the unit price discount and nothing else.
    for (TalentType asked : talents->asked) EXPECT_EQ(asked, TalentType::LowerUnitPrice);
}

TEST_F(FormulaControllerTest, RecruitPriceFollowsTheCardChainAndEveryPurchase) {
    source->formula.cardPriceMultiply = {{2.0f, 2.5f}};
    source->switches.isCardPriceCountAds = true;
    // The chain rounds at every step, with halves going to the even number: 125 * 2.5 = 312.5
    // becomes 312, then 780, 1950, 4875, and 12187.5 becomes 12188. Multiplying without the steps
    // would give 12207 for the last price.
    const int64_t prices[] = {20, 50, 125, 312, 12188};  // counts 0 to 3, then 4 reads count 7
    for (int n = 0; n < 5; ++n) {
        source->player.numberCardBuy = n;
        EXPECT_EQ(controller.CurrentRecruitPrice(), prices[n]) << n;
    }
    source->formula.cardPriceMultiply = {{1.0f, 4.0f}};
    source->player.numberCardBuy = 40;
    // The card price clamps at INT_MAX; times the float multiplier it reads 2^31.
    EXPECT_EQ(source->formula.CardPriceNerf(40), kIntMax);
    // INT_MAX has no exact float, and the nearest one is 2^31. The price is therefore one above
    // INT_MAX and needs the 64-bit return type.
    EXPECT_EQ(controller.CurrentRecruitPrice(), int64_t{1} << 31);
}

TEST_F(FormulaControllerTest, LandPriceReadsTheTableOfTheMoneyMode) {
    source->slotPrice = {100, 200, 300};
    source->fixedV1 = {70, 81, 94};
    source->fixedV2 = {70, 80, 91};
    source->firstSlotBuy = 3;
    // The index into the table is slotsOwned - firstSlotBuy + 1, so with 3 first slots owning 2
    // reads entry 0 and owning 4 reads entry 2. A negative index is raised to 0, and one past the
    // end means there is no land to sell, shown as the largest price. Mode 0 reads slotPrice, 1
    // reads fixedV1, and 2 and 7 read fixedV2.
    struct Case {
        int fixedMoneyVer;
        int64_t slotsOwned;
        int64_t price;
    } cases[] = {
        {0, 2, 100}, {0, 3, 200}, {0, 4, 300},
        {0, 5, kLongMax},  // the index equals the table's length
        {0, 50, kLongMax},
        {0, 0, 100},       // more first-bought slots than owned: the first entry
        {1, 3, 81},        {2, 3, 80}, {7, 4, 91}, {1, 5, kLongMax},
    };
    for (const auto& c : cases) {
        source->switches.fixedMoneyVer = c.fixedMoneyVer;
        source->player.slotsOwned = c.slotsOwned;
        EXPECT_EQ(controller.CurrentBuyLandPrice(), c.price) << c.fixedMoneyVer << " " << c.slotsOwned;
    }
    source->switches.fixedMoneyVer = 0;
    // With an empty table index 0 already equals the length, so the largest price comes back and
    // no entry is read.
    source->slotPrice.clear();
    source->player.slotsOwned = 2;
    EXPECT_EQ(controller.CurrentBuyLandPrice(), kLongMax);
}

TEST_F(FormulaControllerTest, TalentPriceOfTheNextLevelByMoneyMode) {
    source->formula.talentPriceMultiply = {{2.0f, 1.5f}};
    // levelSum is the number of talent levels bought so far, and the price is for the one after
    // it. Mode 0 follows the multipliers, 200 * 1.5 = 300 and then 450. The fixed modes ignore
    // them and start at 50, and mode 3 reads the same prices as mode 2.
    struct Case {
        int fixedMoneyVer;
        int64_t levelSum;
        int64_t price;
    } cases[] = {
        {0, 0, 200}, {0, 1, 300}, {0, 2, 450}, {1, 0, 50}, {2, 0, 50}, {1, 2, 61}, {2, 2, 59}, {1, 5, 81}, {3, 5, 77},
    };
    for (const auto& c : cases) {
        source->switches.fixedMoneyVer = c.fixedMoneyVer;
        source->player.talentLevelSum = c.levelSum;
        EXPECT_EQ(controller.CurrentUpgradeTalentPrice(), c.price) << c.fixedMoneyVer << " " << c.levelSum;
        EXPECT_EQ(controller.UpgradeTalentPrice(static_cast<int>(c.levelSum)), c.price);
    }
    source->switches.fixedMoneyVer = 0;
    // The growing price stops at INT_MAX, and the step to the level after INT_MAX must not wrap.
    EXPECT_EQ(controller.UpgradeTalentPrice(kIntMax), kIntMax);
}

TEST_F(FormulaControllerTest, CompositionNewSplitsTheSurplusAtItsBandEdges) {
    // Above 100 enemies the army shrinks as stronger tiers replace Tier1: 150 enemies become 4 +
    // 24 + 82 = 110 units. The version changes how far: 1100 enemies become 300 units in version 0
    // and 200 in version 5.
    struct Case {
        int enemies;
        int version;
        std::map<T, int> tiers;
    } cases[] = {
        {40, 0, {{T::Tier1, 40}}},
        {99, 0, {{T::Tier1, 99}}},
        {100, 0, {{T::Tier1, 100}}},  // from 100 on: T = 100, D = 0
        {150, 0, {{T::Tier5, 4}, {T::Tier4, 24}, {T::Tier1, 82}}},
        {1100, 0, {{T::Tier10, 1}, {T::Tier9, 4}, {T::Tier6, 8}, {T::Tier5, 40}, {T::Tier1, 247}}},
        {1100, 5, {{T::Tier10, 1}, {T::Tier9, 4}, {T::Tier6, 9}, {T::Tier5, 48}, {T::Tier1, 138}}},
        {-5, 0, {}},  // a negative count gives no Tier1
    };
    for (const auto& c : cases) {
        SetEnemyCount(static_cast<float>(c.enemies));
        source->switches.enemyMergeVersion = c.version;
        // Starting at -1 shows that the method itself writes the 0 checked below.
        int boss = -1;
        const TierCountList list = controller.GetNumberEnemyCountNew(boss);
        EXPECT_EQ(list, AllTiers(c.tiers)) << c.enemies << " v" << c.version << ": " << Describe(list);
        EXPECT_EQ(boss, 0);
    }
}

TEST_F(FormulaControllerTest, CompositionNewLogsItsDiagnostics) {
    SetEnemyCount(150.0f);
    engine::LogCapture log;
    int boss = 0;
    controller.GetNumberEnemyCountNew(boss);
    for (const char* line : {"enemyCountData:150", "trueEnemyCount:110", "enemyDelta:40", "listNumberEnemy count:20"})
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.All();
    // The first run logged an enemyDelta line, so the log must be emptied before checking that a
    // count below 100 logs none.
    log.Clear();
    SetEnemyCount(20.0f);
    controller.GetNumberEnemyCountNew(boss);
    EXPECT_FALSE(log.Contains("enemyDelta:"));
}

TEST_F(FormulaControllerTest, CompositionNew3FillsAFixedArmyWithHighTiers) {
    // Up to fixedAmount the army is plain Tier1. Above it the surplus is split greedily by tier
    // weights 128, 64, 32, 4 and 2: for 1000 enemies 950 = 7 * 128 + 1 * 32 + 5 * 4 + 1 * 2, and
    // Tier1 fills up to 50 units with 36. From 50 * 128 = 6400 on, the whole army is Tier10 and
    // scale carries the rest, 9600 / 6400 = 1.5.
    struct Case {
        int enemies;
        int fixedAmount;
        TierCountList list;
        float scale;
    } cases[] = {
        {40, 50, {{T::Tier1, 40}}, 1.0f},
        {50, 50, {{T::Tier1, 50}}, 1.0f},
        {51, 50, {{T::Tier10, 0}, {T::Tier9, 0}, {T::Tier6, 0}, {T::Tier5, 0}, {T::Tier4, 0}, {T::Tier1, 50}}, 1.0f},
        {1000, 50, {{T::Tier10, 7}, {T::Tier9, 0}, {T::Tier6, 1}, {T::Tier5, 5}, {T::Tier4, 1}, {T::Tier1, 36}}, 1.0f},
        {6399, 50, {{T::Tier10, 49}, {T::Tier9, 1}, {T::Tier6, 0}, {T::Tier5, 3}, {T::Tier4, 0}, {T::Tier1, -3}}, 1.0f},
        {6400, 50, {{T::Tier10, 50}, {T::Tier1, 0}}, 1.0f},
        {12800, 50, {{T::Tier10, 50}, {T::Tier1, 0}}, 2.0f},
        {9600, 50, {{T::Tier10, 50}, {T::Tier1, 0}}, 1.5f},
        {300, 2, {{T::Tier10, 2}, {T::Tier1, 0}}, 300.0f / 256.0f},
        // An amount below 1 counts as 1, so the scale stays finite.
        {640, 0, {{T::Tier10, 1}, {T::Tier1, 0}}, 5.0f},
    };
    for (const auto& c : cases) {
        SetEnemyCount(static_cast<float>(c.enemies));
        source->switches.enemyMergeFixedAmount = c.fixedAmount;
        float scale = 0.0f;
        EXPECT_EQ(controller.GetNumberEnemyCountNew3(scale), c.list) << c.enemies << " of " << c.fixedAmount;
        // An exact comparison works because the expected scales, such as 1.5 and 300 / 256, have
        // exact float values.
        EXPECT_EQ(scale, c.scale) << c.enemies << " of " << c.fixedAmount;
    }
}

TEST_F(FormulaControllerTest, CompositionNew3AtTheIntegerLimit) {
    SetEnemyCount(1e12f);  // floors to INT_MAX
    source->switches.enemyMergeFixedAmount = 50;
    float scale = 0.0f;
    const TierCountList list = controller.GetNumberEnemyCountNew3(scale);
    EXPECT_EQ(list, (TierCountList{{T::Tier10, 50}, {T::Tier1, 0}}));
    EXPECT_EQ(scale, 2147483647.0f / 6400.0f);

    // Count and amount are now equal, so the plain Tier1 case applies. The amount times 128 does
    // not fit in 32 bits, so the limit must not be worked out in an int.
    source->switches.enemyMergeFixedAmount = kIntMax;
    EXPECT_EQ(controller.GetNumberEnemyCountNew3(scale), (TierCountList{{T::Tier1, kIntMax}}));
}

TEST_F(FormulaControllerTest, CompositionNew3LogsItsDiagnostics) {
    SetEnemyCount(1000.0f);
    engine::LogCapture log;
    float scale = 0.0f;
    controller.GetNumberEnemyCountNew3(scale);
    // The limit is the strength of the army built, 7 * 128 + 32 + 5 * 4 + 2 + 36 = 986, a little
    // under the 1000 asked for. Tiers with a count of 0 are logged as well.
    for (const char* line : {"Enemy Count Fomula:1000", "delta:950", "tier,count:Tier10,7", "tier,count:Tier9,0",
                             "tier,count:Tier4,1", "Enemy Count Limit:986", "Scale Enemy:1"})
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.All();
    log.Clear();
    // 9600 is past the limit of 6400, so no surplus is split and no tier lines appear.
    SetEnemyCount(9600.0f);
    controller.GetNumberEnemyCountNew3(scale);
    EXPECT_TRUE(log.Contains("Enemy Count Limit:6400")) << log.All();
    EXPECT_TRUE(log.Contains("Scale Enemy:1.5")) << log.All();
    EXPECT_FALSE(log.Contains("tier,count:"));
}

TEST_F(FormulaControllerTest, AlternativeCompositions) {
    struct Case {
        const char* name;
        int enemies;
        int version;
        std::map<T, int> tiers;
    } oldCases[] = {
        {"below 100", 80, 0, {{T::Tier1, 80}}},
        {"100", 100, 0, {{T::Tier1, 100}}},
        // p = 1/3: T = 400, c = 300, Tier5 = 60, Tier4 = 240, Tier1 = 400 - 300.
        {"1000", 1000, 0, {{T::Tier5, 60}, {T::Tier4, 240}, {T::Tier1, 100}}},
        // version 2: T = 208, c = 237, dd = 29, Tier5 = 171, Tier4 = 37, nothing left for Tier1.
        {"1000 v2", 1000, 2, {{T::Tier5, 171}, {T::Tier4, 37}}},
        {"250 v2", 250, 2, {{T::Tier5, 23}, {T::Tier4, 16}, {T::Tier1, 79}}},
    };
    for (const auto& c : oldCases) {
        SetEnemyCount(static_cast<float>(c.enemies));
        source->switches.enemyMergeVersion = c.version;
        int boss = -1;
        const TierCountList list = controller.GetNumberEnemyCount(boss);
        EXPECT_EQ(list, AllTiers(c.tiers)) << c.name << ": " << Describe(list);
        EXPECT_EQ(boss, 0);
    }

    // The last old case left the version at 2, so it is set back before the next method is tried.
    source->switches.enemyMergeVersion = 0;
    // This split keeps the army at 100 units and changes just the mix: 5 + 30 + 65 for 150
    // enemies, 2 + 5 + 10 + 44 + 39 for 1100.
    const Case new2Cases[] = {
        {"new2 99", 99, 0, {{T::Tier1, 99}}},
        {"new2 150", 150, 0, {{T::Tier5, 5}, {T::Tier4, 30}, {T::Tier1, 65}}},
        {"new2 1100", 1100, 0, {{T::Tier10, 2}, {T::Tier9, 5}, {T::Tier6, 10}, {T::Tier5, 44}, {T::Tier1, 39}}},
    };
    for (const auto& c : new2Cases) {
        SetEnemyCount(static_cast<float>(c.enemies));
        int boss = -1;
        const TierCountList list = controller.GetNumberEnemyCountNew2(boss);
        EXPECT_EQ(list, AllTiers(c.tiers)) << c.name << ": " << Describe(list);
        EXPECT_EQ(boss, 0);
    }

    // World2 ignores the enemy count: combat points level - 1.
    SetEnemyCount(5000.0f);
    // Level 1000 has 999 points to spend, and with the weights 128, 64, 32, 4 and 2 the row uses
    // 256 + 320 + 320 + 32 + 70 = 998 of them. The odd point is dropped and does not become a
    // Tier1 unit.
    const std::pair<int, std::map<T, int>> world2Cases[] = {
        {1, {}},
        {3, {{T::Tier4, 1}}},
        {1000, {{T::Tier10, 2}, {T::Tier9, 5}, {T::Tier6, 10}, {T::Tier5, 8}, {T::Tier4, 35}}},
        // Below level 1 the floors go negative.
        {0, {{T::Tier10, -1}, {T::Tier9, -1}, {T::Tier6, -1}, {T::Tier5, 18}, {T::Tier4, 75}}},
    };
    for (const auto& [level, tiers] : world2Cases) {
        int boss = -1;
        const TierCountList list = controller.GetNumberEnemyDataWorld2(boss, level);
        EXPECT_EQ(list, AllTiers(tiers)) << "world2 level " << level << ": " << Describe(list);
        EXPECT_EQ(boss, 0);
    }
}

TEST_F(FormulaControllerTest, CombatPointSumsAndTierPowers) {
    Quenzo::OrderedDictionary<T, float> cp;
    cp.Add(T::Tier10, 128.0f);
    cp.Add(T::Tier4, 2.0f);
    cp.Add(T::Tier5, 4.5f);
    Quenzo::OrderedDictionary<T, int> counts;
    counts.Add(T::Tier10, 2);
    counts.Add(T::Tier4, 3);
    counts.Add(T::Tier1, 100);  // no combat points
    // A tier adds points when it stands in both dictionaries: 2 * 128 + 3 * 2 = 262. The hundred
    // Tier1 units have no entry in cp and add nothing.
    EXPECT_EQ(FormulaController::GetSumCP(cp, counts), 262.0f);  // Tier5 has no count
    EXPECT_EQ(FormulaController::GetSumCP({}, counts), 0.0f);

    // The powers are exponents of two and match the weights of the compositions: Tier10 has 7 and
    // 2^7 = 128, Tier4 has 1 and weighs 2. Tiers the compositions leave out, such as Tier7 and
    // Tier20, give 0, as Tier1 does.
    const std::pair<T, int> powers[] = {{T::Tier1, 0}, {T::Tier2, 0}, {T::Tier4, 1}, {T::Tier5, 2}, {T::Tier6, 5},
                                        {T::Tier7, 0}, {T::Tier9, 6}, {T::Tier10, 7}, {T::Tier20, 0}};
    for (const auto& [tier, power] : powers) EXPECT_EQ(FormulaController::GetPowerFormTier(tier), power);
}

TEST_F(FormulaControllerTest, DeveloperPrintoutsRestoreTheLevel) {
    SetLinearLevels();
    source->player.level = 17;
    engine::LogCapture log;
    // The printout sets the player's level to 0 through 29 in turn and reads EnemyCount at each,
    // so level 29 reads 30, which counts as 35. It has to put 17 back at the end.
    controller.TestEnemyCount();
    EXPECT_EQ(source->player.level, 17);
    EXPECT_TRUE(log.Contains("Level 0: 1"));
    EXPECT_TRUE(log.Contains("Level 4: 10"));
    EXPECT_TRUE(log.Contains("Level 29: 35"));
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 30);

    // Without this the thirty level lines would be added to the count of card lines.
    log.Clear();
    // Card n is priced with n - 1 cards bought, so the first costs the price of count 0.
    controller.TestCardPrice();
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 119);
    EXPECT_TRUE(log.Contains("Card 1: 20"));
    EXPECT_TRUE(log.Contains("Card 5: 90"));  // count 4 reads count 7
    EXPECT_TRUE(log.Contains("Card 119: 1230"));
}

TEST_F(FormulaControllerTest, WithoutATalentSourceEveryDiscountIsZero) {
    // No talent source is passed, yet TalentValues still has to return a usable object that
    // answers 0, so prices need no check for a missing one.
    FormulaController bare(source);
    source->player.numberCardBuy = 0;
    EXPECT_EQ(bare.CurrentRecruitPrice(), 20);
    EXPECT_EQ(bare.TalentValues().GetTalentValue(TalentType::LowerUnitPrice), 0.0f);
    source->switches.fixedMoneyVer = 1;
    EXPECT_EQ(bare.CurrentRecruitPriceTalentApply(), 220);
}

// ---- the shared records ------------------------------------------------------------------

class FormulaRecordsTest : public SceneFixture {};

// One controller lives through the whole test while the records change under it, so a value kept
// from an earlier read would fail the next check. The steps build on each other: later prices
// depend on purchases and switches set before.
TEST_F(FormulaRecordsTest, ReadsTheSharedRecordsOnEveryRead) {
    auto* config = Quenzo::Pool::Get<BaseGameConfig>();
    auto* player = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    auto* game = Quenzo::Pool::Get<Quenzo::Game>();
    config->formulaData.a = 1.0f;
    config->formulaData.k = 1e9f;
    config->firstSlotBuy = 1;
    config->slotPrice = {500, 700};

    auto* go = engine::GameObject::Create("Formula");
    // The component is created without arguments and has to find the shared records by itself.
    go->AddComponent<FormulaController>();
    FormulaController* controller = BaseBehaviour::SingleFind<FormulaController>();
    ASSERT_NE(controller, nullptr);

    EXPECT_EQ(controller->CurrentRecruitPrice(), 20);
    player->numberCardBuy = 1;  // a purchase shows in the next read
    EXPECT_EQ(controller->CurrentRecruitPrice(), 30);
    // The one card bought now counts as bought by ads, so the count falls to 0 and the price to
    // 20, until isCardPriceCountAds brings it back.
    player->numberCardBuyWithAds = 1;
    EXPECT_EQ(controller->CurrentRecruitPrice(), 20);
    game->isCardPriceCountAds = true;
    EXPECT_EQ(controller->CurrentRecruitPrice(), 30);

    player->level = 6;  // level 7 reads level 12
    EXPECT_EQ(controller->EnemyCount(), 12);
    game->skipLevelOffset = true;
    // 6 + 1 + 1.5 = 8.5 reads level 8, which counts as level 13.
    player->levelOffset = 1.5f;
    EXPECT_EQ(controller->EnemyCount(), 13);

    player->groups.clear();
    EXPECT_EQ(controller->CurrentBuyLandPrice(), 500);  // slots owned - firstSlotBuy + 1 = 0
    // The number of groups is the number of slots owned: one group reads entry 1, and two groups
    // reach the table's length of 2.
    player->groups.push_back(std::make_shared<Quenzo::GroupUnit>());
    EXPECT_EQ(controller->CurrentBuyLandPrice(), 700);
    player->groups.push_back(std::make_shared<Quenzo::GroupUnit>());
    EXPECT_EQ(controller->CurrentBuyLandPrice(), kLongMax);

    // The levels of different talents are added up, 2 + 1 = 3, and the price is for the fourth.
    player->UpgradeTalent(TalentType::AttackMelee);
    player->UpgradeTalent(TalentType::AttackMelee);
    player->UpgradeTalent(TalentType::LowerUnitPrice);
    EXPECT_EQ(controller->CurrentUpgradeTalentPrice(), 200);
    game->fixedMoneyVer = 1;
    EXPECT_EQ(controller->CurrentUpgradeTalentPrice(), 67);  // level 4 of the fixed table
    EXPECT_EQ(controller->CurrentRecruitPrice(), game->goldPerCard);
    player->groups.clear();
    EXPECT_EQ(controller->CurrentBuyLandPrice(), config->slotPriceFixedV1()[0]);

    // Here the printout steps the level of the real player record, so a missed restore would
    // change the player's progress.
    controller->TestEnemyCount();
    EXPECT_EQ(player->level, 6);
}

TEST_F(FormulaRecordsTest, GivenRecordsAreReadInsteadOfTheShared) {
    BaseGameConfig config;
    Quenzo::PlayerSecret player;
    Quenzo::Game game;
    config.formulaData.cardPriceMultiply = {{2.0f, 2.5f}};
    player.numberCardBuy = 2;
    game.goldPerCard = 99;
    // The source works on the records given by pointer, as the address check below shows. They are
    // declared before it and so outlive both it and the controller.
    auto records = std::make_shared<RecordFormulaSource>(&player, &config, &game);
    FormulaController controller(records);
    EXPECT_EQ(controller.CurrentRecruitPrice(), 125);
    game.fixedMoneyVer = 2;
    EXPECT_EQ(controller.CurrentRecruitPrice(), 99);
    EXPECT_EQ(&records->Game(), &game);
    // The shared player still has no purchases, so the 2 set above went to the local record alone.
    EXPECT_EQ(Quenzo::Pool::Get<Quenzo::PlayerSecret>()->numberCardBuy, 0);
}

}  // namespace
