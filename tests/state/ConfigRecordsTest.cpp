// Unit class tables, boss bands, land price tables and the other operations of the main
// configuration.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "state/BaseGameConfig.h"
#include "state/ClassTierData.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"
#include "StateTestSupport.h"

namespace {

using Quenzo::ClassTierData;
using Quenzo::Game;
using T = CharacterGroupTier;

class ConfigRecordsTest : public StateTest {};

// Each call makes a new row object, so a test can tell a row kept by a lookup from one that later
// took its place in the list.
std::shared_ptr<UnitValueConfig> Row(T tier, float hp, float attack) {
    auto row = std::make_shared<UnitValueConfig>();
    row->unitTier = tier;
    row->unitCount = 1;
    row->hitPoint = hp;
    row->attack = attack;
    return row;
}

// The first GetUnitValue call indexes tierConfig by tier and later calls use that index alone.
// Code that changes the rows must therefore do so before the first lookup. A tier without a row
// gives null.
TEST_F(ConfigRecordsTest, UnitValueLookupIsBuiltOnceFromTheRowsOfTheFirstCall) {
    ClassTierData data;
    data.tierConfig = {Row(T::Tier1, 10, 1), Row(T::Tier3, 30, 3)};
    ASSERT_NE(data.GetUnitValue(T::Tier3), nullptr);
    EXPECT_FLOAT_EQ(data.GetUnitValue(T::Tier3)->hitPoint, 30.0f);
    EXPECT_EQ(data.GetUnitValue(T::Tier2), nullptr);

    // Rows replaced later are not seen: the lookup keeps the rows it was built from, alive.
    data.tierConfig = {Row(T::Tier1, 99, 9), Row(T::Tier2, 20, 2)};
    EXPECT_EQ(data.GetUnitValue(T::Tier2), nullptr);
    EXPECT_FLOAT_EQ(data.GetUnitValue(T::Tier1)->hitPoint, 10.0f);

    ClassTierData twice;
    // Two rows of one tier cannot share the index, so building it throws; neither row silently
    // wins.
    twice.tierConfig = {Row(T::Tier1, 1, 1), Row(T::Tier1, 2, 2)};
    EXPECT_THROW(twice.GetUnitValue(T::Tier1), Quenzo::DuplicateKeyError);
}

// The limit is Game::maxUnitTier, a static read at each call, so lowering it takes effect at once.
// A tier already above the limit is brought down to it: with a maximum of Tier10, Tier12 gives
// Tier10.
TEST_F(ConfigRecordsTest, UpgradesStopAtTheMaximumTier) {
    EXPECT_FALSE(ClassTierData::IsCanUpgrade(T::Tier20));
    EXPECT_TRUE(ClassTierData::IsCanUpgrade(T::Tier19));
    EXPECT_EQ(ClassTierData::GetTierUpgradeFrom(T::Tier20), T::Tier20);
    EXPECT_EQ(ClassTierData::GetTierUpgradeFrom(T::Tier19), T::Tier20);
    EXPECT_EQ(ClassTierData::GetTierUpgradeFrom(T::Tier1), T::Tier2);

    Game::maxUnitTier = T::Tier10;
    EXPECT_FALSE(ClassTierData::IsCanUpgrade(T::Tier10));
    EXPECT_EQ(ClassTierData::GetTierUpgradeFrom(T::Tier10), T::Tier10);
    EXPECT_EQ(ClassTierData::GetTierUpgradeFrom(T::Tier12), T::Tier10);
}

// Rows 0 to 4 stay as authored, and from row 5 on each becomes 12 times the row five places
// earlier. Going upwards makes the factor compound: row 5 is 12 * 1 = 12, and row 10 is 12 * 12 =
// 144. The attack of row 11 goes 2, 24, 288 by way of row 6. A second call would multiply again.
TEST_F(ConfigRecordsTest, HighTierRowsAreTwelveTimesTheRowFiveBelowInOrder) {
    ClassTierData data;
    for (int i = 0; i < 12; ++i) data.tierConfig.push_back(Row(static_cast<T>(i), 1.0f + i, 2.0f));
    data.InitHighTierUnit();
    EXPECT_FLOAT_EQ(data.tierConfig[4]->hitPoint, 5.0f);
    EXPECT_FLOAT_EQ(data.tierConfig[5]->hitPoint, 12.0f);
    EXPECT_FLOAT_EQ(data.tierConfig[9]->hitPoint, 60.0f);
    EXPECT_FLOAT_EQ(data.tierConfig[10]->hitPoint, 144.0f);  // from the already changed row 5
    EXPECT_FLOAT_EQ(data.tierConfig[11]->attack, 288.0f);
}

// Each band multiplies its factor once per level, counting its own start level, and the products
// of the bands are combined. Level 19 has 19 - 10 + 1 = 10 steps of 1.1. Level 21 has 10 steps of
// 1.1 and 21 - 20 + 1 = 2 steps of 1.2. Below the first band the result is 1.
TEST_F(ConfigRecordsTest, BossBands) {
    BossDataMultiply boss;
    boss.bossClass = CharacterClass::BossPunchMan;
    boss.data = {{10, 1.1f}, {20, 1.2f}};
    // The power is taken in double and narrowed once, and EXPECT_FLOAT_EQ allows a few units in
    // the last place, so the order of multiplication need not match exactly.
    auto pow = [](float b, int e) { return static_cast<float>(std::pow(static_cast<double>(b), e)); };
    EXPECT_FLOAT_EQ(boss.GetMultiply(9), 1.0f);
    EXPECT_FLOAT_EQ(boss.GetMultiply(10), 1.1f);
    EXPECT_FLOAT_EQ(boss.GetMultiply(19), pow(1.1f, 10));
    // At the start level of the second band the first one still counts that level: 20 - 10 + 1 =
    // 11 steps. From level 21 on it stays at 10.
    EXPECT_FLOAT_EQ(boss.GetMultiply(20), pow(1.1f, 11) * 1.2f);
    EXPECT_FLOAT_EQ(boss.GetMultiply(21), pow(1.1f, 10) * pow(1.2f, 2));
    EXPECT_FLOAT_EQ(boss.GetMultiply(30), pow(1.1f, 10) * pow(1.2f, 11));

    BaseGameConfig config;
    config.bossDataMultiply = {std::make_shared<BossDataMultiply>(boss)};
    engine::LogCapture log;
    // Not initialised yet: the lookup is built on demand.
    EXPECT_FLOAT_EQ(config.GetBossDataMultiply(CharacterClass::BossPunchMan, 10), 1.1f);
    // A class without a table gives the neutral factor 1 and logs an error, so the caller can go
    // on multiplying.
    EXPECT_FLOAT_EQ(config.GetBossDataMultiply(CharacterClass::PunchMan, 10), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "invalid boss class"));

    // A later table of the same class replaces the earlier one.
    auto other = std::make_shared<BossDataMultiply>(boss);
    other->data = {{1, 2.0f}};
    config.bossDataMultiply.push_back(other);
    // Builds the lookup again, since the call above already built it from the first table alone.
    // The new band starts at level 1, so level 3 has 3 steps: 2 * 2 * 2 = 8. The first table would
    // have given 1.
    config.InitBossDataMultiply();
    EXPECT_FLOAT_EQ(config.GetBossDataMultiply(CharacterClass::BossPunchMan, 3), 8.0f);
}

TEST_F(ConfigRecordsTest, RoundToIntRoundsHalfUp) {
    struct Case {
        float value;
        int expected;
    };
    // NaN gives 0, and values beyond the range of int stop at its limits; a plain cast of such
    // floats is undefined in C++. The lowest int is written as a subtraction because 2147483648
    // does not fit in an int.
    const Case cases[] = {{2.5f, 3}, {2.49f, 2}, {2.0f, 2}, {-2.5f, -3}, {-2.4f, -3}, {0.5f, 1},
                          {std::numeric_limits<float>::quiet_NaN(), 0}, {1e20f, 2147483647}, {-1e20f, -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(BaseGameConfig::RoundToInt(c.value), c.expected) << c.value;
}

TEST_F(ConfigRecordsTest, FixedLandPriceTables) {
    BaseGameConfig config;
    const std::vector<int> v1Start = {70, 81, 94, 109, 127, 147, 171, 198, 229, 266};
    const std::vector<int> v2Start = {70, 80, 91, 104, 118, 135, 154, 175, 200, 228};
    const auto& v1 = config.slotPriceFixedV1();
    const auto& v2 = config.slotPriceFixedV2();
    // The sizes are asserted because the lines below index up to 39 and take iterators 10 places
    // in.
    ASSERT_EQ(v1.size(), 40u);
    ASSERT_EQ(v2.size(), 40u);
    EXPECT_EQ(std::vector<int>(v1.begin(), v1.begin() + 10), v1Start);
    EXPECT_EQ(std::vector<int>(v2.begin(), v2.begin() + 10), v2Start);
    EXPECT_EQ(v1[36], 14641);  // single precision: double precision would give another value
    for (std::size_t i = 1; i < v1.size(); ++i) {
        // Prices must rise strictly, so rounding to whole numbers may not make two neighbouring
        // slots cost the same.
        EXPECT_GT(v1[i], v1[i - 1]);
        EXPECT_GT(v2[i], v2[i - 1]);
    }
    // Cached until cleared.
    EXPECT_EQ(&config.slotPriceFixedV1(), &v1);
    // v1 and v2 refer to the cached tables, so after the clear the getter is called again and the
    // old references are left alone.
    config.ClearScriptableSave();
    EXPECT_EQ(config.slotPriceFixedV1()[36], 14641);
}

TEST_F(ConfigRecordsTest, ChosenSetsFallBackToTheFirstVariant) {
    BaseGameConfig config;
    config.neutralUnitsV1 = std::make_shared<SetClassData>();
    config.dailyCalendarDataV1 = std::make_shared<ShopDataConfig>();
    EXPECT_EQ(config.neutralUnits(), config.neutralUnitsV1);
    EXPECT_EQ(config.dailyCalendarData(), config.dailyCalendarDataV1);
    auto other = std::make_shared<SetClassData>();
    auto calendar = std::make_shared<ShopDataConfig>();
    config.setNeutralUnits(other);
    config.setDailyCalendarData(calendar);
    EXPECT_EQ(config.neutralUnits(), other);
    EXPECT_EQ(config.dailyCalendarData(), calendar);
}

TEST_F(ConfigRecordsTest, PositionLists) {
    std::vector<int> out;
    // Spaces after a comma are accepted.
    EXPECT_TRUE(BaseGameConfig::TryParsePositions("1, 2,3", out));
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(BaseGameConfig::TryParsePositions("17", out));
    EXPECT_EQ(out, (std::vector<int>{17}));
    std::string error;
    // A list is taken whole or not at all: "1,2," fails despite its two good numbers. The output
    // is emptied too, so the 17 from the previous call does not linger. The last entry has only
    // digits but is too large for an int.
    for (const char* bad : {"", "1,,2", "1,a", "1.5", "1,2,", "99999999999"}) {
        EXPECT_FALSE(BaseGameConfig::TryParsePositions(bad, out, &error)) << bad;
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace

namespace {

TEST_F(ConfigRecordsTest, ResetPlayerPrefsDataClearsThePlainStoreAndTheSharedRecord) {
    engine::PreferenceStore::ResetForTests();
    // The default store is moved to a temporary folder before anything is written, so the reset
    // below clears only what this test put there.
    ASSERT_TRUE(engine::PreferenceStore::SetDataFolder(UseTempAssets() / "prefs"));
    engine::PreferenceStore::Default().SetInt("RateUs", 3);
    engine::PreferenceStore::Default().SetString("ab_group", "B");
    // The pool hands out one shared record, and the reset changes it in place. That is why this
    // pointer can be read after the call and sees the new values.
    auto* player = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    player->level = 41;
    player->currentUnitCount = 9;
    player->openAppCount = 12;  // not part of a new player's reset: kept

    BaseGameConfig config;
    config.ResetPlayerPrefsData();
    EXPECT_EQ(engine::PreferenceStore::Default().Count(), 0u);
    EXPECT_EQ(player->level, 0);
    EXPECT_EQ(player->currentUnitCount, 0);
    EXPECT_EQ(player->openAppCount, 12);
    // Drops the store, so later tests do not keep using this folder.
    engine::PreferenceStore::ResetForTests();
}

TEST_F(ConfigRecordsTest, TestTalentPriceLogsEveryLevelOfTheCurrentMoneyTable) {
    BaseGameConfig config;
    struct Case {
        int version;
        std::string level2;
        std::string level6;
    };
    const Case cases[] = {{0, "2 : 200", "6 : 200"}, {1, "2 : 55", "6 : 81"}, {2, "2 : 55", "6 : 77"}, {3, "2 : 55", "6 : 77"}};
    for (const auto& c : cases) {
        // The version is set on the pooled Game, which TestTalentPrice consults on each call; the
        // same config therefore gives different prices from one case to the next.
        Quenzo::Pool::Get<Game>()->fixedMoneyVer = c.version;
        // A new capture per case starts with no entries, so the count covers one run only.
        engine::LogCapture log;
        config.TestTalentPrice();
        // One entry per level from 1 to 199, so the entry at index i belongs to level i + 1: index
        // 1 is level 2 and index 5 is level 6.
        ASSERT_EQ(log.Entries().size(), 199u) << c.version;
        EXPECT_EQ(log.Entries().front().message.substr(0, 4), "1 : ") << c.version;
        EXPECT_EQ(log.Entries()[1].message, c.level2) << c.version;
        EXPECT_EQ(log.Entries()[5].message, c.level6) << c.version;
        EXPECT_EQ(log.Entries().back().message.substr(0, 6), "199 : ") << c.version;
    }
}

}  // namespace

namespace {

TEST_F(ConfigRecordsTest, MainConfigurationConstructorSetsOnlyItsFiveDefaults) {
    const BaseGameConfig config;
    EXPECT_EQ(config.startGold, 30);
    EXPECT_EQ(config.startNumberAlly, 3);
    EXPECT_EQ(config.startNumberEnemy, 4);
    EXPECT_FLOAT_EQ(config.hurtColorTime, 0.1f);
    EXPECT_EQ(config.watchAdTalentTimeCooldown, 900);
    // Everything else is authored.
    EXPECT_EQ(config.firstSlotBuy, 0);
    EXPECT_TRUE(config.classTierData.empty());
    EXPECT_TRUE(config.defaultGroups.empty());
    EXPECT_TRUE(config.slotMachineWinRatio.empty());
    EXPECT_TRUE(config.slotPrice.empty());
    EXPECT_TRUE(config.defaultUnlockGroups.empty());
    EXPECT_EQ(config.shopData, nullptr);
    // With no set chosen the getter falls back to the first variant, which is null here as well,
    // so callers must expect null from an unauthored configuration.
    EXPECT_EQ(config.neutralUnits(), nullptr);
    EXPECT_EQ(config.dailyCalendarData(), nullptr);
}

}  // namespace
