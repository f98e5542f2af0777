// The shipped data set: it loads, and it keeps the rules the game relies on. Broken copies of it
// give errors that name the file and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/Pool.h"
#include "engine/Resources.h"
#include "state/ConfigAssets.h"
#include "state/Game.h"
#include "state/TalentItemEntity.h"
#include "StateTestSupport.h"

namespace {

using engine::AssetError;
using engine::Resources;
using Quenzo::ConfigAssets;
using C = CharacterClass;

class ShippedAssetsTest : public StateTest {
protected:
    // The base set-up runs first, so the folder chosen here is the one in force when a test body
    // starts. The broken-copy test then switches to a copy of its own.
    void SetUp() override {
        StateTest::SetUp();
        engine::Settings::SetAssetsFolder(ShippedAssets());
    }
};

// Rules for a table drawn by weight. A negative ratio would distort the sum the draw works
// against, and a sum of 0 would send each draw to the last row. Unit rows must multiply by 1 to
// 20, the same upper bound that makes the loader refuse a 21 in the broken copies; gold rows are
// not held to that range here.
void CheckRewardTable(const std::vector<Quenzo::RewardData>& table, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(table.empty());
    float total = 0;
    for (const auto& row : table) {
        EXPECT_GE(row.ratio, 0.0f);
        total += row.ratio;
        if (!row.IsGold()) {
            EXPECT_GE(row.multiply, 1.0f);
            EXPECT_LE(row.multiply, 20.0f);
        }
    }
    EXPECT_GT(total, 0.0f);
}

// Checks each reward by itself and accepts an empty list, so a caller that needs rewards tests for
// that first. A card has to be worth at least one piece; other types may have a count of 0.
void CheckRewards(const std::vector<RewardConfigExtend>& rewards, const std::string& where) {
    SCOPED_TRACE(where);
    for (const auto& r : rewards) {
        EXPECT_GE(r.ratio, 0.0f);
        EXPECT_GE(r.count, 0);
        if (r.type == Quenzo::ResourceType::Card) {
            EXPECT_GE(r.multiply, 1.0f);
            EXPECT_LE(r.multiply, 20.0f);
            EXPECT_GE(r.count, 1);
        }
    }
}

// insert().second is false for a value already in the set, which is how a repeated class, or a
// repeated tier within a class, is caught. Missing tiers pass here: the neutral sets and the main
// table need different rows, and ClassTables checks those apart.
void CheckClassSet(const std::vector<std::shared_ptr<Quenzo::ClassTierData>>& set, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(set.empty());
    std::set<C> classes;
    for (const auto& c : set) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(classes.insert(c->unitClass).second) << CharacterClasses::Name(c->unitClass);
        EXPECT_GE(c->weight, 0);
        std::set<int> tiers;
        for (const auto& row : c->tierConfig) EXPECT_TRUE(tiers.insert(static_cast<int>(row->unitTier)).second);
    }
}

TEST_F(ShippedAssetsTest, EveryAssetLoads) {
    EXPECT_NO_THROW(ConfigAssets::LoadAll());
}

TEST_F(ShippedAssetsTest, ClassTables) {
    auto config = ConfigAssets::LoadBaseGameConfig();
    CheckClassSet(config->classTierData, "classTierData");
    CheckClassSet(config->classDataDefault->classTierData, "classDataDefault");
    CheckClassSet(config->classDatav4->classTierData, "classDatav4");
    CheckClassSet(config->neutralUnitsV1->classTierData, "neutralUnitsV1");
    CheckClassSet(config->groupNeutralUnitsV1->classTierData, "groupNeutralUnitsV1");
    CheckClassSet(config->groupNeutralUnitsV2->classTierData, "groupNeutralUnitsV2");

    // Every class that the battle builds as a unit is on, with a row for every tier; a class can be
    // drawn at level 0. The stick man and the molotov thrower have no unit behaviour: never drawn.
    std::set<C> drawable;
    bool unlockedAtZero = false;
    for (const auto& c : config->classTierData) {
        // Bosses stay out of the weighted draw with a weight of 0 and need no more than a Tier1
        // row, so the full-row check below is skipped for them.
        if (CharacterClasses::IsBoss(c->unitClass)) {
            EXPECT_EQ(c->weight, 0);
            EXPECT_NE(c->GetUnitValue(CharacterGroupTier::Tier1), nullptr);
            continue;
        }
        if (c->unitClass == C::StickMan || c->unitClass == C::MolotovThrower) {
            EXPECT_EQ(c->weight, 0) << CharacterClasses::Name(c->unitClass);
            continue;
        }
        EXPECT_GT(c->weight, 0) << CharacterClasses::Name(c->unitClass);
        drawable.insert(c->unitClass);
        if (c->unlockLevel == 0) unlockedAtZero = true;
        // t starts at 0 while tier names start at 1, so the message adds one: a missing row at t =
        // 2 is reported as Tier3.
        for (int t = 0; t < CharacterGroupTiers::kCount; ++t)
            EXPECT_NE(c->GetUnitValue(static_cast<CharacterGroupTier>(t)), nullptr)
                << CharacterClasses::Name(c->unitClass) << " Tier" << t + 1;
    }
    EXPECT_TRUE(unlockedAtZero);
    // An exact count: giving another class a weight, or taking one away, fails here until this
    // number is changed along with the table.
    EXPECT_EQ(drawable.size(), 7u);
    // The classes that boss levels and enemy line-ups make exist.
    Quenzo::Game game;
    game.SetClassData(config->classTierData);
    for (C c : {C::BossPunchMan, C::BossGiantTanker, C::BossBatMan, C::PunchMan, C::RockThrower, C::GiantTanker,
                C::DoggyRunner, C::BatMan, C::GrenadeThrower})
        EXPECT_NO_THROW(game.GetClassData(c));
    // The default set shares its class assets with the installed table.
    EXPECT_EQ(config->classDataDefault->classTierData[0], config->classTierData[0]);

    // The neutral sets hold the four level rows the neutral placement picks from.
    for (const auto& c : config->neutralUnits()->classTierData) EXPECT_GE(c->tierConfig.size(), 4u);

    // The unlock-card tutorial has a class unlocked by shown level 6.
    auto unlockable = ConfigAssets::LoadUnlockableClassConfig();
    CheckClassSet(unlockable->unlockableClassList, "unlockableClassList");
    bool atSix = false;
    for (const auto& c : unlockable->unlockableClassList) atSix |= c->unlockLevel <= 6;
    EXPECT_TRUE(atSix);
}

TEST_F(ShippedAssetsTest, BoardAndLandPrices) {
    auto config = ConfigAssets::LoadBaseGameConfig();
    std::vector<int> defaults, order;
    ASSERT_TRUE(BaseGameConfig::TryParsePositions(config->defaultUnlockGroups, defaults));
    ASSERT_TRUE(BaseGameConfig::TryParsePositions(config->unlockGroupOrder, order));
    std::set<int> owned(defaults.begin(), defaults.end());
    for (const auto& g : config->defaultGroups) {
        EXPECT_TRUE(owned.count(g.position)) << "a default unit stands on an owned slot";
        EXPECT_NE(g.unitClass, C::None);
    }
    // The unlock order covers every other position once: the whole board can be owned.
    std::set<int> all = owned;
    // The set begins with the owned positions, so this rejects a position listed twice as well as
    // one the player already has.
    for (int p : order) EXPECT_TRUE(all.insert(p).second) << p;
    // Distinct whole numbers whose lowest is 0, whose highest is MAX_SLOT_UNLOCK - 1 and whose
    // count is MAX_SLOT_UNLOCK leave no gap, so these three checks together prove that the board
    // is covered.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(Quenzo::Game::MAX_SLOT_UNLOCK));
    EXPECT_EQ(*all.begin(), 0);
    EXPECT_EQ(*all.rbegin(), Quenzo::Game::MAX_SLOT_UNLOCK - 1);

    // Every slot after the new player's has a price, rising.
    const int first = static_cast<int>(owned.size()) - config->firstSlotBuy + 1;
    // first is the index into slotPrice of the first slot bought. With positions 1, 2 and 3 owned
    // and firstSlotBuy at 4 it is 3 - 4 + 1 = 0, the first price. Changing the default slots
    // without firstSlotBuy would start the purchases at the wrong price; a firstSlotBuy of 9 would
    // give -5.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(config->slotPrice.size(), order.size());
    for (std::size_t i = 1; i < config->slotPrice.size(); ++i) EXPECT_GT(config->slotPrice[i], config->slotPrice[i - 1]);
    EXPECT_GE(config->slotPriceFixedV1().size(), order.size());
    EXPECT_EQ(config->slotPriceFixedV1()[36], 14641);

    EXPECT_EQ(config->startGold, 30);
    EXPECT_EQ(config->startNumberAlly, 3);
    EXPECT_EQ(config->watchAdTalentTimeCooldown, 900);
    EXPECT_EQ(config->slotMachineWinRatio.size(), 3u);
    EXPECT_EQ(config->slotMachineLoseRatio.size(), 3u);
    EXPECT_GE(config->formulaData.BlockLength(), 1);
    EXPECT_LE(config->cheatData.landSlotsCount, Quenzo::Game::MAX_SLOT_UNLOCK);
}

TEST_F(ShippedAssetsTest, BossBandsCoverTheBossLevels) {
    auto config = ConfigAssets::LoadBaseGameConfig();
    std::set<C> bosses;
    for (const auto& b : config->bossDataMultiply) {
        EXPECT_TRUE(bosses.insert(b->bossClass).second);
        // minLv has to rise strictly within a boss's rows, so that no two bands start at the same
        // level and their order in the asset is their order by level.
        for (std::size_t i = 1; i < b->data.size(); ++i) EXPECT_GT(b->data[i].minLv, b->data[i - 1].minLv);
    }
    // Boss levels (every tenth shown level) draw these three; their strength grows with the level.
    for (C boss : {C::BossPunchMan, C::BossGiantTanker, C::BossBatMan}) {
        EXPECT_TRUE(bosses.count(boss));
        EXPECT_GE(config->GetBossDataMultiply(boss, 10), 1.0f);
        EXPECT_GT(config->GetBossDataMultiply(boss, 200), config->GetBossDataMultiply(boss, 50));
    }
}

TEST_F(ShippedAssetsTest, RewardsAndCatalogues) {
    auto rewards = ConfigAssets::LoadRewardConfig();
    CheckRewardTable(rewards->normalDailyDatas, "normalDailyDatas");
    CheckRewardTable(rewards->onlyGoldDailyDatas, "onlyGoldDailyDatas");
    CheckRewardTable(rewards->treasureDatas, "treasureDatas");
    CheckRewardTable(rewards->pvpTreasureReward1, "pvpTreasureReward1");
    CheckRewardTable(rewards->pvpTreasureReward2, "pvpTreasureReward2");
    CheckRewardTable(rewards->pvpTreasureRewardNoSlot, "pvpTreasureRewardNoSlot");
    for (const auto& row : rewards->onlyGoldDailyDatas) EXPECT_TRUE(row.IsGold());
    for (const auto& row : rewards->pvpTreasureRewardNoSlot) EXPECT_TRUE(row.IsGold());
    // The chest's second reward is a unit card; the grenade thrower, whose rows the draw zeroes
    // while the class is off (as the shipped rules keep it), would leave a dead row.
    for (const auto& row : rewards->pvpTreasureReward2) {
        EXPECT_FALSE(row.IsGold());
        EXPECT_NE(row.character, C::GrenadeThrower);
    }

    auto config = ConfigAssets::LoadBaseGameConfig();
    auto& shop = config->shopData->DictShopItem();
    for (const char* id : {"unlock_all_slot", "ads_gold_pack", "gold_pack_1", "gold_pack_2", "gold_pack_3", "gold_pack_4",
                           "gold_pack_5", "starter_pack", "champion_pack", "master_pack", "veteran_pack", "pro_pack",
                           "apprentice_pack", "time_card_1", "time_card_2"})
        EXPECT_TRUE(shop.ContainsKey(id)) << id;
    // The dictionary keeps one item for each id, the later one on a repeat, so its count falls
    // below the size of datas as soon as an id occurs twice.
    EXPECT_EQ(shop.Count(), config->shopData->datas.size()) << "no id twice";
    for (const auto& item : config->shopData->datas) {
        EXPECT_FALSE(item->rewards.empty()) << item->id;
        CheckRewards(item->rewards, item->id);
    }
    for (const auto& id : {"starter_pack", "pro_pack"}) {
        const auto& r = shop.At(id)->rewards;
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(r[0].type, Quenzo::ResourceType::Gold);
        EXPECT_EQ(r[1].type, Quenzo::ResourceType::Card);
        EXPECT_EQ(r[2].type, Quenzo::ResourceType::Card);
    }

    for (const auto& calendar : {config->dailyCalendarDataV1, config->dailyCalendarDataV2, config->dailyCalendarDataV3,
                                 config->dailyCalendarDataV4}) {
        ASSERT_EQ(calendar->datas.size(), 3u);
        for (const auto& set : calendar->datas) {
            EXPECT_EQ(set->rewards.size(), 7u) << set->id;
            CheckRewards(set->rewards, set->id);
        }
    }

    auto missions = config->dailyMissions->AllMissions();
    ASSERT_EQ(missions.size(), 14u);
    int drawableAtSix = 0;
    // Adds 0 or 1 for each mission. The first mission is left out of the count, which leaves 13,
    // and at least 5 of these have to be open by level 6.
    for (std::size_t i = 1; i < missions.size(); ++i) drawableAtSix += missions[i]->levelUnlock <= 6;
    EXPECT_GE(drawableAtSix, 5);
    for (const auto& m : missions) {
        EXPECT_NE(m->description.find('@'), std::string::npos) << m->description;
        CheckRewards(m->reward, m->description);
    }

    auto resources = ConfigAssets::LoadGameResources();
    const auto& pass = resources->RewardBattlePass()->listParams;
    EXPECT_FALSE(pass.empty());
    for (const auto& p : pass) CheckRewards({p.reward}, "battle pass level " + std::to_string(p.level));
}

TEST_F(ShippedAssetsTest, TimingBotAndTextAssets) {
    auto timing = ConfigAssets::LoadSkarvelTimeConfig();
    for (const Vector2Class* range : timing->GetListTimeVector()) {
        // x is the low end and y the high end of a range. Equal ends are allowed and give a fixed
        // value; a low end of 0 or less fails.
        EXPECT_GT(range->x, 0.0f);
        EXPECT_LE(range->x, range->y);
    }
    auto config = ConfigAssets::LoadBaseGameConfig();
    for (const auto& bot : {config->botConfig, config->botConfigV1, config->botConfigV2}) {
        ASSERT_FALSE(bot->levelConfig.empty());
        EXPECT_EQ(bot->levelConfig.back().loop, 1) << "a looping tail for the levels past the table";
        // Samples the lowest levels, a cluster round 110 and levels as high as 5000, since the
        // result must stay within 0 to 100 however far a player gets.
        for (int level : {0, 1, 50, 109, 110, 111, 500, 5000}) {
            const float ai = bot->GetBotAI(level);
            EXPECT_GE(ai, 0.0f) << level;
            EXPECT_LE(ai, 100.0f) << level;
        }
    }
    auto texts = ConfigAssets::LoadGameOverTextConfig();
    EXPECT_FALSE(texts->textNormal.empty());

    const auto names = Resources::LoadText(ConfigAssets::BotNameText);
    EXPECT_NE(names.text.find('\n'), std::string::npos);
    // Splitting the text at '\n' alone would leave a '\r' at the end of each name if the file had
    // Windows line ends.
    EXPECT_EQ(names.text.find('\r'), std::string::npos);
    const auto pvp = Resources::ParseJson(Resources::LoadText(ConfigAssets::FakePvpDataText).text, "FakePvpData");
    ASSERT_TRUE(pvp["data"].is_object());
    EXPECT_GE(pvp["data"].begin()->size(), 300u) << "line-up entries for the arena levels";
}

// Both talent tables cover the ten talents; the second one adds the dispatch talent to the draw.
TEST_F(ShippedAssetsTest, TalentTablesCoverEveryTalent) {
    for (auto name : {ConfigAssets::TalentItemEntityV1Name, ConfigAssets::TalentItemEntityV2Name}) {
        SCOPED_TRACE(std::string(name));
        const auto table = ConfigAssets::LoadTalentItemEntity(name);
        std::set<TalentType> talents;
        for (const auto& row : table->Params) {
            EXPECT_TRUE(talents.insert(row.talentType).second);
            // Level 0 has a row of its own, so a maxLevel of 20 needs 21 rows, for levels 0 to 20.
            // Raising maxLevel to 21 without adding a row is one of the broken copies.
            EXPECT_GE(row.levelParams.size(), static_cast<std::size_t>(row.maxLevel) + 1);
        }
        EXPECT_EQ(talents.size(), 10u);
    }
    const auto v1 = ConfigAssets::LoadTalentItemEntity(ConfigAssets::TalentItemEntityV1Name);
    const auto v2 = ConfigAssets::LoadTalentItemEntity(ConfigAssets::TalentItemEntityV2Name);
    // In the first table the dispatch talent is present but inert: weight 0 keeps it out of the
    // draw, and maxLevel 0 leaves no level to upgrade to.
    EXPECT_EQ(v1->Params.back().talentType, TalentType::NumGroupAllySend);
    EXPECT_EQ(v1->Params.back().weight, 0);
    EXPECT_EQ(v1->Params.back().maxLevel, 0);
    const auto& dispatch = v2->Params.back();
    EXPECT_EQ(dispatch.weight, 1);
    EXPECT_FLOAT_EQ(dispatch.levelParams[0].value, 1.0f) << "one group before any upgrade";
    EXPECT_FLOAT_EQ(dispatch.levelParams[3].value, 2.5f);
    // The other rows are the editor's default content.
    TalentItemEntity defaults;
    defaults.CreateTemporaryData();
    // Stops before the last row, the dispatch talent, where the two tables differ. Writing i + 1 <
    // size keeps an empty list from wrapping the unsigned size - 1 to a huge number. Comparing the
    // JSON of a row covers each field it writes.
    for (std::size_t i = 0; i + 1 < defaults.Params.size(); ++i) {
        EXPECT_EQ(v1->ToJson()["Params"][i], defaults.ToJson()["Params"][i]) << i;
        EXPECT_EQ(v2->ToJson()["Params"][i], defaults.ToJson()["Params"][i]) << i;
    }
}

// The unlock variant that the first concluded result writes in holds the unlock levels in play.
TEST_F(ShippedAssetsTest, UnlockVariantTwoIsTheClassTablesInPlay) {
    const auto variant = ConfigAssets::LoadClassUnlockABTest(ConfigAssets::ClassUnlockABTestNames[2]);
    auto config = ConfigAssets::LoadBaseGameConfig();
    ASSERT_FALSE(variant->classUnlocks.empty());
    // Goes one way only: each variant row must match the class table, while a class in play
    // without a row in the variant isn't looked at.
    for (const auto& row : variant->classUnlocks) {
        SCOPED_TRACE(CharacterClasses::Name(row.characterClass));
        const auto entry = std::find_if(config->classTierData.begin(), config->classTierData.end(),
                                        [&](const auto& c) { return c->unitClass == row.characterClass; });
        ASSERT_NE(entry, config->classTierData.end());
        EXPECT_EQ((*entry)->unlockLevel, row.unlockLevel);
        EXPECT_EQ((*entry)->unlockLevelEnemy, row.unlockLevelEnemy);
    }
    // The last timing variant is the shipped timing.
    EXPECT_EQ(ConfigAssets::LoadTimeConfigVariant(ConfigAssets::TimeConfigV3Name)->ToJson(),
              ConfigAssets::LoadSkarvelTimeConfig()->ToJson());
    // Compares the pointers, not the content, which the check above expects to be equal. With an
    // object of its own, a change to the variant can't reach the shipped timing.
    EXPECT_NE(ConfigAssets::LoadTimeConfigVariant(ConfigAssets::TimeConfigV3Name),
              ConfigAssets::LoadSkarvelTimeConfig()) << "a variant is an object of its own";
}

// The asset form written back (shared records inline) reads as the same configuration.
template <class T>
void ExpectRoundTrip(const std::shared_ptr<T>& loaded) {
    // The loaded asset is written as JSON, read into a default object and written again. Comparing
    // the two JSON values needs no equality operator on T, but it sees just the fields that ToJson
    // writes.
    const nlohmann::ordered_json written = loaded->ToJson();
    T read;
    engine::AssetNode(typeid(T).name(), written).ReadTo(read);
    EXPECT_EQ(read.ToJson(), written);
}

TEST_F(ShippedAssetsTest, WrittenAssetsReadBackTheSame) {
    ExpectRoundTrip(ConfigAssets::LoadBaseGameConfig());
    ExpectRoundTrip(ConfigAssets::LoadRewardConfig());
    ExpectRoundTrip(ConfigAssets::LoadGameOverTextConfig());
    ExpectRoundTrip(ConfigAssets::LoadGameResources());
    ExpectRoundTrip(ConfigAssets::LoadUnlockableClassConfig());
    ExpectRoundTrip(ConfigAssets::LoadBonusBossConfig());
    // Declaration order, and floats by their single-precision text.
    const auto base = ConfigAssets::LoadBaseGameConfig()->ToJson();
    // Holds because ordered_json keeps members as they were inserted; plain json would sort the
    // keys and put classTierData before startGold.
    EXPECT_EQ(base.begin().key(), "startGold");
    // 0.1f widened to double prints as 0.10000000149011612, so the writer has to go by the float's
    // own shortest text.
    EXPECT_EQ(base["hurtColorTime"].dump(), "0.1");
    // A shared class record is a path in the asset file, such as config/classes/Archer, but is
    // written out inline here, so entry 0 has members to look at.
    EXPECT_EQ(base["classTierData"][0].begin().key(), "unitClass");
}

// Broken copies of the shipped set: the error names the broken file and field.
TEST_F(ShippedAssetsTest, BrokenCopiesNameTheFileAndField) {
    // Each case names a file, a piece of its text, the replacement and the field the error has to
    // report. The text must occur in the file as written, line breaks and spaces included, so a
    // change to the assets' layout or numbers may need one here. Indexes in field names count from
    // 0: onlyGoldDailyDatas[1] is the second row. Where an edit makes a duplicate, as when Archer
    // becomes a second PunchMan, the error points at the entry that was edited, classTierData[8].
    const BrokenCopy cases[] = {
        {"config/classes/GiantTanker.json", R"("weight": 40)", R"("weight": -40)", "weight"},
        {"config/RewardConfig.json", R"("ratio": 35)", R"("ratio": -35)", "onlyGoldDailyDatas[1].ratio"},
        {"config/RewardConfig.json", R"("multiply": 1,)", R"("multiply": 21,)", "normalDailyDatas[5].multiply"},
        {"config/BaseGameConfig.json", R"("defaultUnlockGroups": "1,2,3")", R"("defaultUnlockGroups": "1,two,3")",
         "defaultUnlockGroups"},
        {"config/BaseGameConfig.json", R"("firstSlotBuy": 4)", R"("firstSlotBuy": 9)", "firstSlotBuy"},
        {"config/BaseGameConfig.json", R"("config/classes/Archer")", R"("config/classes/PunchMan")", "classTierData[8]"},
        {"config/BaseGameConfig.json", R"("shopData": "config/shop/ShopData")", R"("shopData": "config/shop/Nothing")",
         "shopData"},
        {"config/bot/BotConfigV1.json", R"("level": 20)", R"("level": "twenty")", "levelConfig[2].level"},
        {"config/sets/NeutralUnitsV1.json", R"("config/neutral/RockThrower")", R"("config/neutral/PunchMan")",
         "classTierData[1]"},
        {"config/shop/ShopData.json", R"("id": "gold_pack_3")", R"("id": "")", "datas[4].id"},
        {"config/DailyMissionSet.json", R"("condition": 200)", R"("condition": 0)", "killEnemies200.condition"},
        {"config/GameOverTextConfig.json", R"("content": "Defeated",
      "condition": 0)", R"("content": "Defeated",
      "condition": 5)", "textNormal"},
        {"config/boss/BossBatMan.json", R"("bossClass": "BossBatMan")", R"("bossClass": "BatMan")", "bossClass"},
        {"config/BattlePassRewards.json", R"("level": 7)", R"("level": 8)", "listParams[14].level"},
        {"config/talents/TalentItemEntityV1.json", R"("talentType": "AttackRange")", R"("talentType": "AttackMelee")",
         "Params[4].talentType"},
        {"config/talents/TalentItemEntityV2.json", R"("maxLevel": 20,
      "levelParams": [
        {"level": 0, "value": 0},
        {"level": 1, "value": 3})", R"("maxLevel": 21,
      "levelParams": [
        {"level": 0, "value": 0},
        {"level": 1, "value": 3})", "Params[7].levelParams"},
        {"config/talents/TalentItemEntityV2.json", R"("value": 60})", R"("value": 100})", "Params[7].levelParams[20].value"},
        {"config/talents/TalentItemEntityV1.json", R"("talentType": "HitPointMelee")", R"("talentType": "Random")",
         "Params[0].talentType"},
        {"config/abtest/ClassUnlockABTest0.json", R"("characterClass": "Archer")", R"("characterClass": "BossBatMan")",
         "classUnlocks[8].characterClass"},
        {"config/abtest/ClassUnlockABTest1.json", R"("characterClass": "Archer")", R"("characterClass": "PunchMan")",
         "classUnlocks[8].characterClass"},
        // The bonus boss's gold due divides by damagePerGold, and its strength is read from the rows.
        {"config/BonusBossConfig.json", R"("damagePerGold": 100.0)", R"("damagePerGold": 0.0)", "damagePerGold"},
        {"config/BonusBossConfig.json", R"("damagePerGold": 100.0)", R"("damagePerGold": -5)", "damagePerGold"},
        {"config/BonusBossConfig.json", R"([
    { "x": 0.0, "y": 1.0, "z": 1.0 },
    { "x": 1000.0, "y": 1.2, "z": 1.2 },
    { "x": 3000.0, "y": 1.5, "z": 1.5 }
  ])", "[]", "damageAttackSpeedMultiplier"},
    };
    const auto dir = UseCopyOfShippedAssets();
    // The whole set is loaded for each case, because some rules span files: a shopData path that
    // leads to no asset shows up only when the reference is followed.
    for (const auto& c : cases) ExpectBrokenCopyFails(dir, c, [] { ConfigAssets::LoadAll(); });
    // The repaired copy loads again.
    engine::Resources::ClearCache();
    EXPECT_NO_THROW(ConfigAssets::LoadAll());
}

}  // namespace
