// Reward tables, the catalogue dictionary, pending claims and battle-pass progress.
#include <gtest/gtest.h>

#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "state/BattlePassData.h"
#include "state/ClaimRewardData.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"
#include "state/RewardConfig.h"
#include "state/SaveClaimData.h"
#include "state/ShopDataConfig.h"
#include "StateTestSupport.h"

namespace {

using Quenzo::RewardConfig;
using Quenzo::RewardData;
using C = CharacterClass;

class RewardRecordsTest : public StateTest {};

// Sets just the fields these tests use and leaves the rest at their defaults. A ratio is a weight
// against the table's sum, not a percentage: 1 beside 3 means a quarter.
RewardData Row(C c, float multiply, float ratio) {
    RewardData r;
    r.character = c;
    r.multiply = multiply;
    r.ratio = ratio;
    return r;
}

// Two rows of weight 50 would make a total of 100, but with the class off the draw sets the
// grenade row's ratio to 0 in the config's own table and logs a total of 50. The row itself stays,
// so the indexes don't shift.
TEST_F(RewardRecordsTest, GrenadeRowsAreSwitchedOffInTheSharedTable) {
    RewardConfig config;
    config.treasureDatas = {Row(C::GrenadeThrower, 1, 50), Row(C::None, 2, 50)};
    Quenzo::Pool::Get<Quenzo::Game>()->isHaveBombUnit = false;
    engine::LogCapture log;
    // Were the row still live at even odds, 200 draws without it would be next to impossible.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(config.GetRandomTreasure().character, C::None);
    EXPECT_FLOAT_EQ(config.treasureDatas[0].ratio, 0.0f);
    EXPECT_TRUE(log.Contains("totalRate:50"));
    EXPECT_TRUE(log.Contains("rand reward:"));
}

TEST_F(RewardRecordsTest, WeightedDrawFollowsTheRatios) {
    std::vector<RewardData> table = {Row(C::PunchMan, 1, 1), Row(C::None, 3, 3), Row(C::StickMan, 1, 0)};
    int gold = 0;
    for (int i = 0; i < 2000; ++i) {
        const RewardData r = RewardConfig::GetRandomReward(table);
        // A zero-weight row only comes from a draw of exactly the total (never here in practice).
        if (r.character == C::None) ++gold;
    }
    // The weights sum to 4, so the row of weight 3 is due 2000 * 3 / 4 = 1500 draws. The standard
    // deviation is about 19, which puts both bounds more than seven deviations away: a correct
    // draw practically never fails here.
    EXPECT_GT(gold, 1350);
    EXPECT_LT(gold, 1650);
}

TEST_F(RewardRecordsTest, AllZeroWeightsGiveTheLastRowAndAnEmptyTableIsAnError) {
    // With a total of 0 no row has a share, and the draw falls to the last one. An empty table has
    // no last row to fall to, so it throws.
    std::vector<RewardData> table = {Row(C::PunchMan, 1, 0), Row(C::StickMan, 2, 0)};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RewardConfig::GetRandomReward(table).character, C::StickMan);
    std::vector<RewardData> empty;
    EXPECT_THROW(RewardConfig::GetRandomReward(empty), std::out_of_range);
}

TEST_F(RewardRecordsTest, CatalogueDictionaryKeepsTheLaterItemOfAnId) {
    ShopDataConfig shop;
    auto make = [](const char* id, float price) {
        auto item = std::make_shared<ShopItemConfig>();
        item->id = id;
        item->price.value = price;
        return item;
    };
    // Three items share two ids. On a repeat the later item replaces the earlier, so gold_pack_1
    // costs 3, not 1, and the count is 2.
    shop.datas = {make("gold_pack_1", 1), make("starter_pack", 2), make("gold_pack_1", 3)};
    // Built on first use, also without an explicit reload.
    EXPECT_FLOAT_EQ(shop.DictShopItem().At("gold_pack_1")->price.value, 3.0f);
    EXPECT_EQ(shop.DictShopItem().Count(), 2u);
    EXPECT_EQ(shop.DictShopItem().Keys(), (std::vector<std::string>{"gold_pack_1", "starter_pack"}));
    // Dropping the item priced 3 and reloading brings back the one priced 1: the rebuild starts
    // from datas as it stands and keeps nothing of the previous build.
    shop.datas.pop_back();
    shop.ReloadDictItem();
    EXPECT_FLOAT_EQ(shop.DictShopItem().At("gold_pack_1")->price.value, 1.0f);
}

TEST_F(RewardRecordsTest, SeasonRecordsAreCreatedOnceAndKept) {
    BattlePassData pass;
    EXPECT_FALSE(pass.dictionaryBattlePassSeason.has_value());
    auto season = pass.GetSeasonData(7);
    ASSERT_NE(season, nullptr);
    EXPECT_FALSE(season->isPremium);
    EXPECT_EQ(season->killCount, 0);
    EXPECT_TRUE(season->listLevelGiftReceivedFree.empty());
    EXPECT_TRUE(season->listLevelGiftReceivedPremium.empty());
    season->killCount = 12;
    // Adding another season must not replace the record already handed out, as its holder writes
    // to it directly.
    pass.GetSeasonData(9);
    EXPECT_EQ(pass.GetSeasonData(7), season);
    EXPECT_EQ(pass.GetSeasonData(7)->killCount, 12);
    EXPECT_EQ(pass.GetDictionaryDictionary().Keys(), (std::vector<int>{7, 9}));
}

TEST_F(RewardRecordsTest, ClearAllUnsetsEveryClaim) {
    Quenzo::SaveClaimData claims;
    claims.purchaseUnit = std::vector<Quenzo::ClaimData>{{3, 0, 0.0f}};
    claims.pvpTreasure = std::vector<Quenzo::ClaimData>{{100, 0, 4.5f}, {2, 0, 1.0f}};
    // An empty list still counts as a set claim, so has_value is true here; ClearAll has to unset
    // the optional, not just empty the vector.
    claims.vendorTrade = std::vector<Quenzo::ClaimData>{};
    claims.ClearAll();
    for (const auto* c : {&claims.purchaseUnit, &claims.dailyReward, &claims.dailyRewardVip, &claims.talentUpgrade,
                          &claims.pvpBattleWon, &claims.pvpTreasure, &claims.vendorTrade})
        EXPECT_FALSE(c->has_value());
}

// A claim-reward sequence in progress is kept through the stored record and by ClearAll, and a
// record without one writes nothing of it.
TEST_F(RewardRecordsTest, ClaimRewardSequenceSurvivesTheStoredRecordAndClearAll) {
    Quenzo::PlayerSecret record;
    record.saveClaimData = std::make_shared<Quenzo::SaveClaimData>();
    EXPECT_EQ(record.ToJsonText().find("claimReward"), std::string::npos);

    Quenzo::ClaimRewardData sequence;
    RewardConfigExtend card;
    card.type = Quenzo::ResourceType::Card;
    card.unit = C::All;
    card.multiply = 3.5f;
    card.count = 2;
    RewardConfigExtend gold;
    gold.minValue = 500;
    gold.multiply = 0.1f;
    gold.count = 1;
    sequence.rewards = {card, gold};
    sequence.count = 2;
    sequence.isUnlockSlotWhenNotEnough = true;
    sequence.isShown = true;
    sequence.unitClaim = C::Archer;
    // Needs more than 32 bits (2^32 is 4294967296), so a narrowing on the way through the JSON
    // text would show.
    sequence.value = 123456789012;
    Quenzo::ClaimRewardData queued;
    queued.rewards = {gold};
    record.saveClaimData->claimReward = std::vector<Quenzo::ClaimRewardData>{sequence, queued};
    record.saveClaimData->purchaseUnit = std::vector<Quenzo::ClaimData>{{3, 0, 0.0f}};

    const Quenzo::PlayerSecret read = Quenzo::PlayerSecret::FromJsonText(record.ToJsonText());
    // read is const, but that covers only the pointer it holds, not the claims behind it, so they
    // can still be cleared.
    read.saveClaimData->ClearAll();
    EXPECT_FALSE(read.saveClaimData->purchaseUnit.has_value());
    ASSERT_TRUE(read.saveClaimData->claimReward.has_value());
    ASSERT_EQ(read.saveClaimData->claimReward->size(), 2u);
    const Quenzo::ClaimRewardData& back = read.saveClaimData->claimReward->front();
    ASSERT_EQ(back.rewards.size(), 2u);
    EXPECT_EQ(back.rewards[0].type, Quenzo::ResourceType::Card);
    EXPECT_EQ(back.rewards[0].unit, C::All);
    EXPECT_FLOAT_EQ(back.rewards[0].multiply, 3.5f);
    EXPECT_EQ(back.rewards[0].count, 2);
    EXPECT_EQ(back.rewards[1].minValue, 500);
    EXPECT_FLOAT_EQ(back.rewards[1].multiply, 0.1f);
    EXPECT_EQ(back.count, 2);
    EXPECT_TRUE(back.isUnlockSlotWhenNotEnough);
    EXPECT_TRUE(back.isShown);
    EXPECT_EQ(back.unitClaim, C::Archer);
    EXPECT_EQ(back.value, 123456789012);
    EXPECT_EQ(read.saveClaimData->claimReward->back().rewards.size(), 1u);
    // Compared after the clearing: writing, reading and writing again must give the same text, so
    // a stored record doesn't drift from one save to the next.
    EXPECT_EQ(read.ToJsonText(), Quenzo::PlayerSecret::FromJsonText(read.ToJsonText()).ToJsonText());
}

}  // namespace
