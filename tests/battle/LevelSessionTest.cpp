// A level set-up in the middle of a battle (the console, the PvP buttons, the replay button): the
// old battle ends at once and nothing of it acts afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/LevelFlowTestSupport.h"

namespace {

using flow_test::LevelFlowFixture;

class LevelSessionTest : public LevelFlowFixture {
protected:
    // A board of one Tier1 PunchMan against the first level's four: the allies lose.
    void UseWeakBoard() {
        config->defaultGroups = {{CharacterClass::PunchMan, CharacterGroupTier::Tier1, 1}};
        config->defaultUnlockGroups = "1";
    }
    // Every unit in the scene is listed by the controller (none of the old battle is left out).
    void ExpectOnlyTheNewLevelsUnits() {
        EXPECT_EQ(ActiveUnitsInScene(), static_cast<int>(gc().listUnit.size()));
        for (const auto& h : gc().listUnit.items()) {
            ASSERT_TRUE(h.Get());
            EXPECT_FALSE(h->isActive) << "a new level's unit waits";
            EXPECT_TRUE(h->IsAlive());
        }
        EXPECT_TRUE(gc().listDeadAlly.empty());
    }
    // After the set-up: the state stays Init for `seconds`, no game over, no unit leaves.
    void ExpectQuiet(float seconds) {
        const int overs = bus->Count(Quenzo::GameEvent::GAME_OVER);
        const int levels = player().level;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
            ASSERT_EQ(state(), State::Init) << "frame " << i;
        }
        EXPECT_EQ(bus->Count(Quenzo::GameEvent::GAME_OVER), overs);
        EXPECT_EQ(player().level, levels);
        for (const auto& h : gc().listUnit.items()) EXPECT_FALSE(h->isActive);
        EXPECT_EQ(BarrierAngle(0), 0.0f);
    }
};

TEST_F(LevelSessionTest, DuringTheFightEveryUnitGoesBackAndTheBattleStops) {
    BuildFlow();
    PressFightAndHold();
    Seconds(3.0f);
    ASSERT_EQ(state(), State::Fighting);
    ASSERT_GT(BarrierAngle(0), 80.0f);
    const int enemies = static_cast<int>(gc().listEnemy.size());
    gc().InitLevel(player().level);
    EXPECT_EQ(state(), State::Init);
    EXPECT_EQ(BarrierAngle(0), 0.0f);
    EXPECT_FALSE(gc().textBonusBossTime->gameObject().activeSelf()) << "the clock's countdown is hidden";
    EXPECT_EQ(static_cast<int>(gc().listEnemy.size()), enemies);
    ExpectOnlyTheNewLevelsUnits();
    ExpectQuiet(20.0f);
    EXPECT_EQ(gc().session().PendingCount(), 1u) << "only the set-up's own level-money pop";
}

TEST_F(LevelSessionTest, InTheSecondBeforeTheFightTheBattleNeverStarts) {
    BuildFlow();
    gc().OnClickFight();
    Seconds(0.5f);
    ASSERT_EQ(state(), State::PrepareToFight);
    gc().InitLevel(player().level);
    EXPECT_EQ(state(), State::Init);
    ExpectQuiet(3.0f);
    // The new level's button starts its own battle.
    gc().OnClickFight();
    EXPECT_TRUE(RunUntil([this] { return state() == State::Fighting; }, 1.1f));
}

TEST_F(LevelSessionTest, WithTheRevivePopupOpenNothingOfTheOldBattleActs) {
    UseWeakBoard();
    BuildFlow([this] { game().isHaveReviveUnit = true; });
    PressFightAndHold();
    ASSERT_TRUE(RunUntil([this] { return popup().IsShow(); }, 40.0f));
    heldAds->holdRewards = true;
    gc().ClickShowAdReviveUnit();
    ASSERT_EQ(heldAds->held.size(), 1u);
    gc().InitLevel(player().level);
    EXPECT_FALSE(popup().IsShow());
    EXPECT_FALSE(popup().IsCountingDown());
    ExpectOnlyTheNewLevelsUnits();
    heldAds->Answer(true);  // the old battle's ad pays out late
    ExpectQuiet(8.0f);       // longer than the popup's countdown
    EXPECT_TRUE(gc().listDeadAlly.empty());
    EXPECT_TRUE(Analytics("show_reward_resurrect_units").empty());
}

TEST_F(LevelSessionTest, InTheGameOverEffectTheResultIsNeverShown) {
    BuildFlow();
    PressFightAndHold();
    ASSERT_TRUE(RunUntil([this] { return state() == State::GameOver; }, 60.0f));
    Seconds(0.7f);  // the celebration ran, GAME_OVER has not come yet
    ASSERT_EQ(bus->Count(Quenzo::GameEvent::GAME_OVER), 0);
    gc().InitLevel(player().level);
    ExpectQuiet(3.0f);
    EXPECT_EQ(bus->Count(Quenzo::GameEvent::GAME_OVER), 0);
    EXPECT_EQ(screen().ShownBanner(), nullptr);
    EXPECT_EQ(player().level, 0) << "the win never raised the level";
}

TEST_F(LevelSessionTest, DuringThePayoutTheNewLevelsMoneyStaysItsOwn) {
    BuildFlow();
    PressFightAndHold();
    ASSERT_TRUE(RunUntil([this] { return bus->gameOverFrame >= 0; }, 60.0f));
    Seconds(SlotMachineMock::kPayoutDelay + 0.3f);  // the payout's count is running
    ASSERT_FALSE(screen().IsShown(screen().buttonShowAdsX3));
    gc().InitLevel(player().level);
    EXPECT_EQ(gc().currentLevelMoney(), 0);
    ExpectQuiet(3.0f);
    EXPECT_EQ(gc().currentLevelMoney(), 0);
    EXPECT_FALSE(screen().IsShown(screen().buttonShowAdsX3));
}

TEST_F(LevelSessionTest, TheNextButtonsMoneyCallbackDoesNotSetUpASecondTime) {
    BuildFlow([this] { game().isEffectCoinBurst = true; });
    PressFightAndHold();
    ASSERT_TRUE(RunUntil([this] { return screen().IsShown(screen().buttonShowAdsX3); }, 60.0f));
    const int64_t money = gc().currentLevelMoney();
    const int64_t before = gc().Balance();
    gc().OnClickGameOverNext();
    gc().OnClickGameOverNext();  // a second press pays nothing more
    EXPECT_EQ(gc().Balance(), before + money) << "paid at once; the set-up waits for the coins";
    EXPECT_EQ(state(), State::GameOver);
    const int levels = bus->Count(Quenzo::GameEvent::INIT_LEVEL);
    gc().InitLevel(player().level);  // the console sets up the level before the coins land
    Seconds(1.0f);
    EXPECT_EQ(bus->Count(Quenzo::GameEvent::INIT_LEVEL), levels + 1);
    EXPECT_EQ(gc().Balance(), before + money);
}

TEST_F(LevelSessionTest, TheCoinBurstsMoneyCallbackRunsOnRealTime) {
    BuildFlow([this] { game().isEffectCoinBurst = true; });
    int calls = 0;
    const int64_t before = gc().Balance();
    gc().AddMoney(50, [&calls] { ++calls; }, 0.5f);
    EXPECT_EQ(gc().Balance(), before + 50);
    engine::Time::SetTimeScale(0.0f);
    Seconds(0.45f);
    EXPECT_EQ(calls, 0);
    Seconds(0.1f);
    EXPECT_EQ(calls, 1) << "the delay ignores the time scale";
    engine::Time::SetTimeScale(1.0f);
    // A negative amount lowers the balance and the total at once, with no burst.
    const engine::Sequence burst = gc().effectCoinClaim->m_Seq;
    ASSERT_TRUE(burst.IsActive()) << "the first burst still flies at time scale 0";
    const int64_t total = player().totalMoney;
    gc().AddMoney(-20, [&calls] { ++calls; }, 0.5f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(gc().Balance(), before + 30);
    EXPECT_EQ(player().totalMoney, total - 20);
    EXPECT_EQ(gc().textCurrentMoney->text, std::to_string(before + 30));
    EXPECT_TRUE(gc().effectCoinClaim->m_Seq == burst) << "no second burst";
}

}  // namespace
