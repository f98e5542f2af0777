// The game state record: class draws, flags' derived values, the interstitial gap and the field
// registry.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/Pool.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TimeSpan.h"
#include "engine/WallClock.h"
#include "state/Game.h"
#include "state/GameFieldRegistry.h"
#include "state/PlayerSecret.h"
#include "StateTestSupport.h"

namespace {

using Quenzo::Game;
using Quenzo::GameFieldRegistry;
using Quenzo::Pool;
using C = CharacterClass;

class GameTest : public StateTest {
protected:
    // The base set-up has to run first, since it resets the registries; instances fetched before
    // that would not be the ones the code under test gets from the pool.
    void SetUp() override {
        StateTest::SetUp();
        m_Game = Pool::GetShared<Game>();
        m_Player = Pool::GetShared<Quenzo::PlayerSecret>();
    }
    std::shared_ptr<Game> m_Game;
    std::shared_ptr<Quenzo::PlayerSecret> m_Player;
    // Bound to the instances of this test (taken after the registries were reset).
    Game& game() { return *m_Game; }

    // Weights (PunchMan 10, StickMan 10, GiantTanker 5), unlock levels (0, 0, 3).
    void InstallThreeClasses() {
        // PunchMan and StickMan share a total weight of 20 up to level 2. From level 3 GiantTanker
        // joins with 5 of 25, a fifth of the draws.
        game().SetClassData({MakeClass(C::PunchMan, 10, 0), MakeClass(C::StickMan, 10, 0), MakeClass(C::GiantTanker, 5, 3)});
    }
};

// A draw is fixed by level, card number and seed, so the card shown next stays the same however
// often it is asked for.
TEST_F(GameTest, NextClassDrawRepeatsForTheSameCardAndSeedAndSkipsLockedClasses) {
    InstallThreeClasses();
    game().randomUnitSeed = 417;
    std::set<C> seen;
    for (int card = 0; card < 300; ++card) {
        const C first = game().GetNextUnitClass(2, card);
        engine::Random::Range(0, 100);  // other draws in between change nothing
        EXPECT_EQ(game().GetNextUnitClass(2, card), first);
        EXPECT_NE(first, C::GiantTanker);
        seen.insert(first);
    }
    EXPECT_EQ(seen, (std::set<C>{C::PunchMan, C::StickMan}));
    // From its unlock level on the class is drawn too.
    std::set<C> atThree;
    for (int card = 0; card < 300; ++card) atThree.insert(game().GetNextUnitClass(3, card));
    EXPECT_TRUE(atThree.count(C::GiantTanker));
    // The ratios of the last draw stand in the scratch list.
    EXPECT_EQ(game().ClassRatio(), (std::vector<int>{10, 10, 5}));
}

TEST_F(GameTest, ANewSeedChangesTheSequenceOfDraws) {
    InstallThreeClasses();
    // Level 5 is above all three unlock levels, so the sequence mixes every class and a shift by
    // one card shows up.
    auto sequence = [&] {
        std::vector<C> s;
        for (int card = 0; card < 40; ++card) s.push_back(game().GetNextUnitClass(5, card));
        return s;
    };
    game().randomUnitSeed = 1;
    const auto a = sequence();
    game().randomUnitSeed = 2;
    const auto b = sequence();
    // Seed 2 at card n is seed 1 at card n + 1.
    EXPECT_EQ(std::vector<C>(a.begin() + 1, a.end()), std::vector<C>(b.begin(), b.end() - 1));
    // The new seed comes from the shared random generator, which is seeded here to make the drawn
    // value repeatable. It must lie between 0 and 999.
    engine::Random::InitState(5);
    game().ResetRandomUnitSeed();
    EXPECT_GE(game().randomUnitSeed, 0);
    EXPECT_LT(game().randomUnitSeed, 1000);
}

TEST_F(GameTest, ExcludedAndLockedClassesAreNeverDrawn) {
    InstallThreeClasses();
    std::map<C, int> counts;
    // The third argument leaves one class out. With PunchMan excluded and GiantTanker locked at
    // level 2, only StickMan remains, whatever the card number.
    for (int i = 0; i < 400; ++i) counts[game().GetNextUnitClass(2, i, C::PunchMan)]++;
    // The size has to be checked before the map is indexed below, because indexing adds a missing
    // class and would change the count.
    EXPECT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[C::StickMan], 400);
    for (int i = 0; i < 400; ++i) EXPECT_NE(game().GetNextUnitClass(9, i, C::StickMan), C::StickMan);
    // The draw without a card number keeps to the unlock levels too.
    for (int i = 0; i < 200; ++i) EXPECT_NE(game().GetRandomUnitClassByRatio(1), C::GiantTanker);
}

TEST_F(GameTest, WithoutWeightsTheDrawFallsBackToAnyClass) {
    // Both classes are unlocked, but the weights add up to 0 and leave nothing to choose by, so
    // the weights are then ignored and both classes must still turn up.
    game().SetClassData({MakeClass(C::PunchMan, 0, 0), MakeClass(C::StickMan, 0, 0)});
    std::set<C> seen;
    for (int i = 0; i < 100; ++i) seen.insert(game().GetNextUnitClass(1, i));
    EXPECT_EQ(seen, (std::set<C>{C::PunchMan, C::StickMan}));

    // This record is built directly and has no class table. The draw has to return some class even
    // then, so it answers PunchMan and logs an error.
    Game empty;
    engine::LogCapture log;
    EXPECT_EQ(empty.GetNextUnitClass(1, 0), C::PunchMan);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no unit classes"));
}

TEST_F(GameTest, ClassTables) {
    InstallThreeClasses();
    // A class counts as unlocked from its own level on: two of them at level 0, and GiantTanker as
    // the third at exactly level 3.
    EXPECT_EQ(game().CountClassUnlock(0), 2);
    EXPECT_EQ(game().CountClassUnlock(3), 3);
    EXPECT_EQ(game().GetClassData(C::GiantTanker).weight, 5);
    EXPECT_NE(game().GetUnitTypeData(C::PunchMan, CharacterGroupTier::Tier1), nullptr);
    // A missing tier of a known class gives a null pointer, which callers have to check, whereas
    // asking for an unknown class throws.
    EXPECT_EQ(game().GetUnitTypeData(C::PunchMan, CharacterGroupTier::Tier2), nullptr);
    EXPECT_THROW(game().GetClassData(C::Archer), Quenzo::KeyNotFoundError);
    // The second PunchMan is found only while the new table is being built, so the new table may
    // replace the old one only once it is complete. Otherwise one entry would be left instead of
    // three.
    EXPECT_THROW(game().SetClassData({MakeClass(C::PunchMan, 1, 0), MakeClass(C::PunchMan, 2, 0)}),
                 Quenzo::DuplicateKeyError);
    // A failed install leaves the table as it was.
    EXPECT_EQ(game().classData.size(), 3u);
}

TEST_F(GameTest, BuyUnitWithAdsOffer) {
    struct Case {
        int level;
        Quenzo::OpenCardType openCardType;
        bool limit, boughtThisFight, boughtWithAds, expected;
    };
    using O = Quenzo::OpenCardType;
    // The last three rows show that a purchase in this fight blocks the offer only with the limit
    // switched on, and that the TwoTier1 card type is not held back even then.
    const Case cases[] = {
        {0, O::OneCard, false, false, false, false},       // never on the first level
        {1, O::OneCard, false, false, false, true},
        {1, O::OneCard, false, false, true, false},        // once per level
        {1, O::Tier1AndTier2, true, true, false, false},   // limited after a purchase
        {1, O::Tier1AndTier2, false, true, false, true},
        {1, O::TwoTier1, true, true, false, true},
    };
    for (const auto& c : cases) {
        // All five inputs are set anew for each case, as the records live on through the loop and
        // would carry values over.
        m_Player->level = c.level;
        game().openCardType = c.openCardType;
        game().isLimitAdsToBuyUnit = c.limit;
        game().isBuyUnitInThisFight = c.boughtThisFight;
        game().isBuyUnitAdsInThisFight = c.boughtWithAds;
        EXPECT_EQ(game().IsActiveBuyUnitWithAds(), c.expected) << "level " << c.level;
    }
}

TEST_F(GameTest, DelayInterstitialFollowsTodaysCount) {
    EXPECT_FLOAT_EQ(game().DelayInterstitial(), 60.0f);  // dynamic gap off
    // With the dynamic gap off, the method returns this field unchanged.
    game().delayInterstitial = 42.0f;
    EXPECT_FLOAT_EQ(game().DelayInterstitial(), 42.0f);

    // A fixed clock keeps the day from changing in the middle of the test, since the count of
    // shown ads belongs to one day.
    engine::WallClock::SetManual(engine::DateTime(2024, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc), engine::TimeSpan(2, 0, 0));
    game().isDynamicInter = true;
    game().interDelayConfig = std::make_shared<InterDelayConfig>();
    m_Player->IncreaseNumberInterShow(20);
    // The count of 20 would pass any threshold, yet the gap stays at its shortest: a threshold of
    // 0 is switched off, not reached at once.
    EXPECT_FLOAT_EQ(game().DelayInterstitial(), 30.0f);  // every threshold 0

    *game().interDelayConfig = InterDelayConfig{0, 2, 4, 0, 8};
    struct Case {
        int count;
        float seconds;
    };
    // The highest threshold reached decides, and the fourth is off. So counts 2 and 3 give 45
    // seconds, 4 to 7 stay at 60, and 8 goes straight to 120.
    for (const Case c : {Case{0, 30}, Case{1, 30}, Case{2, 45}, Case{3, 45}, Case{4, 60}, Case{7, 60}, Case{8, 120}}) {
        m_Player->numberInterShow = c.count;
        EXPECT_FLOAT_EQ(game().DelayInterstitial(), c.seconds) << c.count;
    }
    // A new day starts the count again.
    m_Player->numberInterShow = 9;
    engine::WallClock::Advance(engine::TimeSpan::FromDays(1));
    // Asking for the gap is what resets the count on a new day, so this call must come before the
    // check of numberInterShow below.
    EXPECT_FLOAT_EQ(game().DelayInterstitial(), 30.0f);
    EXPECT_EQ(m_Player->numberInterShow, 0);
}

TEST_F(GameTest, DerivedValues) {
    game().goldPerLevelWin = 100;
    // A lost level pays a third of a won one in whole numbers: 100 / 3 gives 33 with the rest
    // dropped.
    EXPECT_EQ(game().goldPerLevelLose(), 33);
    game().goldPerLevelWin = 150;
    EXPECT_EQ(game().goldPerLevelLose(), 50);
    EXPECT_FALSE(game().isFixedMoney());
    game().fixedMoneyVer = 2;
    EXPECT_TRUE(game().isFixedMoney());
    EXPECT_FALSE(game().lessEnemyAfterLevel100());
    // The flag has no storage of its own; the setter writes the merge version, 2 for on and 1 for
    // off.
    game().setLessEnemyAfterLevel100(true);
    EXPECT_EQ(game().enemyMergeVersion, 2);
    game().setLessEnemyAfterLevel100(false);
    EXPECT_EQ(game().enemyMergeVersion, 1);

    EXPECT_EQ(game().numGroupEnemySend(), 1);
    // With the talent on but no source for its value, the count stays at one group and a warning
    // is logged.
    game().isHaveDispatchTalent = true;
    {
        engine::LogCapture log;
        EXPECT_EQ(game().numGroupEnemySend(), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
    // The value is asked for under NumGroupAllySend, although the result is a number of enemy
    // groups. The fraction is cut off, so 2.9 sends 2.
    game().talentValueSource = [](TalentType t) { return t == TalentType::NumGroupAllySend ? 2.9f : 0.0f; };
    EXPECT_EQ(game().numGroupEnemySend(), 2);
    // A value below 1 would send nothing at all: one group still goes.
    for (float value : {0.0f, 0.9f, -3.0f}) {
        game().talentValueSource = [value](TalentType) { return value; };
        EXPECT_EQ(game().numGroupEnemySend(), 1) << value;
    }
}

TEST_F(GameTest, EnemyAiFromPower) {
    game().powerEnemyAI = -1.0f;
    // All three flags start as true so that a negative power can be seen to clear them.
    game().isEnemyAI = game().isEnemyPerfectMove = game().isEnemyPerfectDead = true;
    game().SetEnemyPerfectFromPowerAI();
    EXPECT_FALSE(game().isEnemyAI || game().isEnemyPerfectMove || game().isEnemyPerfectDead);

    // A power of 0 still switches the AI on. It acts as the percentage chance of perfect movement,
    // so at 0 the other flag, isEnemyPerfectDead, is set each time.
    game().powerEnemyAI = 0.0f;
    for (int i = 0; i < 50; ++i) {
        game().SetEnemyPerfectFromPowerAI();
        EXPECT_TRUE(game().isEnemyAI);
        EXPECT_TRUE(game().isEnemyPerfectDead);
        EXPECT_FALSE(game().isEnemyPerfectMove);
    }
    game().powerEnemyAI = 50.0f;
    int moves = 0;
    for (int i = 0; i < 400; ++i) {
        game().SetEnemyPerfectFromPowerAI();
        // Exactly one of the two flags is set per call.
        EXPECT_NE(game().isEnemyPerfectMove, game().isEnemyPerfectDead);
        moves += game().isEnemyPerfectMove;
    }
    // At 50 percent, 400 calls give 200 moves on average with a standard deviation of 10. The wide
    // band lets the test do without a seed of its own.
    EXPECT_GT(moves, 120);
    EXPECT_LT(moves, 280);
}

TEST_F(GameTest, ConstructorDefaults) {
    const Game g;
    EXPECT_EQ(g.levelStartShowInter, 2);
    EXPECT_EQ(g.openCardType, Quenzo::OpenCardType::Tier1AndTier2);
    EXPECT_EQ(g.nextUnitClass, C::PunchMan);
    EXPECT_TRUE(g.isHaveBombUnit);
    EXPECT_EQ(g.levelUnlockArena, 40);
    EXPECT_DOUBLE_EQ(g.timeResetPvp, -1.0);
    EXPECT_FLOAT_EQ(g.battleTime, 15.0f);
    EXPECT_FLOAT_EQ(g.ratioSpawnNeutral, 30.0f);
    EXPECT_EQ(g.popupRateUsType, 2);
    EXPECT_EQ(g.goldPerCard, 220);
    EXPECT_EQ(g.enemyMergeFixedAmount, 50);
    EXPECT_EQ(g.neutralUnitType, Game::NeutralUnitType::OnTrack);
    EXPECT_EQ(g.userClass, Quenzo::UserClassification::Free);
    EXPECT_NE(g.playLevelData, nullptr);
    // This member is static and not set by the constructor, so the check also depends on tests
    // that change the cap putting it back.
    EXPECT_EQ(Game::maxUnitTier, CharacterGroupTier::Tier20);
}

TEST_F(GameTest, EveryBoolAndIntFieldStartsAtItsDocumentedDefault) {
    // Fields that start true or at a number other than 0; every other listed field starts false / 0.
    const std::set<std::string_view> trueByDefault = {
        "isBossScaleByHP", "isHasLevelBoss", "isLimitAdsToBuyUnit", "isHaveBombUnit", "isHaveUnlockTutorialScreen",
        "isHaveNotification", "isHaveBonusBossLevel", "isAllyAlwaysLiveInBonusBoss", "isHaveLevelProgressBar",
        "isHaveNoThank", "isHoldFight", "isItemDropInFight", "isSimpleBombEffect", "isRandomDailyGift",
        "isPushOverUnit", "isBoomBounceImpact", "isEffectCoinByUnitKilled", "isNewPvpEnemyBalance",
        "isEnemyDeadByTrainEarnMoney", "isHaveNeutralUnit", "isAutoMergeAlwaysShow", "is6GoldPack",
        "isHaveTutTrain", "isHaveBattlePass", "isHaveDailyMission", "isHaveTimeCard"};
    const std::map<std::string_view, int> intDefaults = {
        {"levelStartShowInter", 2}, {"levelUnlockArena", 40},      {"popupRateUsType", 2},
        {"deadByCarAnim", 2},       {"enemyMergeFixedAmount", 50}, {"levelUnlockNeutral", 16},
        {"battlePassUnlockLevel", 1}, {"goldPerLevelWin", 150},    {"goldPerCard", 220},
        {"levelUnlockDailyMission", 6}};
    const Game g;
    for (const auto& f : GameFieldRegistry::Fields()) {
        if (f.kind == GameFieldRegistry::Kind::Bool) {
            // The registry holds member pointers rather than addresses, so one entry reads the
            // same field in whichever record it is applied to.
            EXPECT_EQ(g.*(f.boolField), trueByDefault.count(f.name) == 1) << f.name;
        } else {
            const auto it = intDefaults.find(f.name);
            EXPECT_EQ(g.*(f.intField), it == intDefaults.end() ? 0 : it->second) << f.name;
        }
    }
    // The other numbers and kinds.
    EXPECT_FLOAT_EQ(g.powerEnemyAI, 0.0f);
    EXPECT_DOUBLE_EQ(g.timeToNextSeasonBattlePass, -1.0);
    EXPECT_FLOAT_EQ(g.delayInterstitial, 60.0f);
    EXPECT_EQ(g.nextUnitTier, CharacterGroupTier::Tier1);
    EXPECT_EQ(g.currentNeutralType, Game::NeutralUnitType::OnTrack);
    EXPECT_TRUE(g.dataFakePvp.empty());
    EXPECT_EQ(g.interDelayConfig, nullptr);
    EXPECT_EQ(Game::MERGE_COUNT, 2147483647);
    EXPECT_EQ(Game::MAX_SLOT_UNLOCK, 40);
}

TEST_F(GameTest, FieldRegistryListsBoolAndIntFieldsInDeclarationOrder) {
    const auto& fields = GameFieldRegistry::Fields();
    // The exact number is part of the check: adding or removing a bool or int field means changing
    // it here as well.
    ASSERT_EQ(fields.size(), 107u);
    EXPECT_EQ(fields.front().name, "levelStartShowInter");
    EXPECT_EQ(fields[1].name, "isAutoPlay");
    EXPECT_EQ(fields.back().name, "randomUnitSeed");
    std::set<std::string_view> names;
    for (const auto& f : fields) {
        // Inserting reports false for a name already present, so duplicates are caught. A lookup
        // by name would be ambiguous with them.
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        // Together with the next check, each entry must have exactly one of its two pointers set,
        // matching its kind. Code that branches on the kind can then use that pointer without
        // testing it.
        EXPECT_EQ(f.kind == GameFieldRegistry::Kind::Bool, f.boolField != nullptr) << f.name;
        EXPECT_EQ(f.kind == GameFieldRegistry::Kind::Int, f.intField != nullptr) << f.name;
    }
    // Fields of other types are not listed.
    for (const char* other : {"powerEnemyAI", "archerActiveTag", "openCardType", "battleTime", "maxUnitTier"})
        EXPECT_EQ(GameFieldRegistry::Find(other), nullptr) << other;
    // Order spot checks across the record.
    auto index = [&](std::string_view n) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == n) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(index("isCardPriceCountAds"), index("lastSlotMachineMultiply"));
    EXPECT_LT(index("isOpenVipPanel"), index("levelUnlockArena"));
    EXPECT_LT(index("isDynamicInter"), index("popupRateUsType"));
    EXPECT_LT(index("isHaveUserClassification"), index("randomUnitSeed"));

    // The getters return an optional, so an unknown name stays distinct from a stored false or 0;
    // the setters report through their result whether they wrote anything.
    EXPECT_EQ(GameFieldRegistry::GetBool(game(), "isHaveBombUnit"), true);
    EXPECT_TRUE(GameFieldRegistry::SetBool(game(), "isHaveBombUnit", false));
    EXPECT_FALSE(game().isHaveBombUnit);
    EXPECT_EQ(GameFieldRegistry::GetInt(game(), "goldPerCard"), 220);
    EXPECT_TRUE(GameFieldRegistry::SetInt(game(), "goldPerCard", 360));
    EXPECT_EQ(game().goldPerCard, 360);
    EXPECT_FALSE(GameFieldRegistry::SetInt(game(), "isHaveBombUnit", 1));  // wrong kind
    EXPECT_FALSE(GameFieldRegistry::GetBool(game(), "nothing").has_value());
}

}  // namespace
