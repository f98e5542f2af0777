// The revive offer when the player's army is wiped out: who comes back, a second wipe-out, the
// countdown under the ad, a revive after the clock ran out, the bonus boss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/LevelFlowTestSupport.h"

namespace {

using flow_test::LevelFlowFixture;

// Drives a whole battle up to the moment the last ally falls and checks what the revive offer does
// next. A test sets its revive, timing or config values first, then Build starts the flow with the
// offer enabled, StartAndWipeOut fights briefly and kills the army, and the ad is granted,
// refused, held or skipped. Results are read from the battle state, the popup, the ally,
// dead-ally, enemy and unit lists, and the analytics events.
class ReviveTest : public LevelFlowFixture {
protected:
    // One Tier3 group (three PunchMen) against the first level's four Tier1 PunchMen, the revive on.
    void Build(std::function<void()> beforeStart = nullptr) {
        config->defaultGroups = {{CharacterClass::PunchMan, CharacterGroupTier::Tier3, 1}};
        config->defaultUnlockGroups = "1";
        BuildFlow([this, beforeStart] {
            // Runs before beforeStart, so a test's own callback has the last word on these values.
            game().isHaveReviveUnit = true;
            if (beforeStart) beforeStart();
        });
    }
    // Every ally on the field dies now (as in combat).
    void KillAllies() {
        // Works on a copy of the handles because deaths empty listAlly while the loop is still
        // running.
        std::vector<engine::Handle<BaseCharacter>> allies(gc().listAlly.items().begin(), gc().listAlly.items().end());
        for (const auto& h : allies)
            if (BaseCharacter* u = h.Get(); u && u->IsAlive()) u->TakeDamage(1e9f);
    }
    // A failed ASSERT here leaves only this helper, not the calling test, so tests assert again on
    // what they depend on.
    void StartAndWipeOut(float secondsIntoFight = 1.0f) {
        PressFightAndHold();
        Seconds(secondsIntoFight);
        ASSERT_EQ(state(), State::Fighting);
        KillAllies();
        ASSERT_TRUE(gc().listAlly.empty());
    }
    // Suits tests that leave holdRewards off; with it on, the answer waits for heldAds->Answer.
    void WatchReviveAd() {
        gc().ClickShowAdReviveUnit();
        Frame();  // the ad's answer comes through the main-thread queue
    }
};

TEST_F(ReviveTest, WithTheFlagOffAWipeOutLosesAtOnce) {
    config->defaultGroups = {{CharacterClass::PunchMan, CharacterGroupTier::Tier3, 1}};
    config->defaultUnlockGroups = "1";
    // Goes past Build on purpose, since Build would turn the revive flag on.
    BuildFlow();
    StartAndWipeOut();
    // No frame runs between the last death and these checks, so the loss has to be decided within
    // the killing blow itself.
    EXPECT_FALSE(popup().IsShow());
    EXPECT_EQ(state(), State::GameOver);
}

TEST_F(ReviveTest, APoolSmallerThanTheCountRevivesTheWholePool) {
    revive->reviveUnitPercentage = 300;  // 3 x 300 % = 9 of a pool of 3
    Build();
    StartAndWipeOut();
    ASSERT_TRUE(popup().IsShow());
    // The offered count is not capped by the pool: 9 is announced although only 3 units can
    // return.
    EXPECT_EQ(gc().numberUnitRevive, 9);
    EXPECT_EQ(popup().textReviveUnit->text, "Revive 9 Unit");
    EXPECT_EQ(Analytics("show_resurrect").size(), 1u);
    WatchReviveAd();
    EXPECT_FALSE(popup().IsShow());
    EXPECT_EQ(state(), State::Fighting);
    EXPECT_EQ(gc().listAlly.size(), 3u);
    EXPECT_TRUE(gc().listDeadAlly.empty());
    for (const auto& h : gc().listAlly.items()) {
        EXPECT_TRUE(h->IsAlive());
        // Being alive and in listAlly is not enough; a revived unit must be back in listUnit too.
        EXPECT_TRUE(gc().listUnit.Contains(h.Get()));
    }
    EXPECT_EQ(Analytics("show_reward_resurrect_units").size(), 1u);
}

TEST_F(ReviveTest, APartOfThePoolComesBackAndTheRestStaysInIt) {
    revive->reviveUnitPercentage = 34;  // 3 x 34 / 100 = 1
    Build();
    StartAndWipeOut();
    WatchReviveAd();
    EXPECT_EQ(gc().listAlly.size(), 1u);
    // Three died and one returned, so two stay in the dead pool.
    EXPECT_EQ(gc().listDeadAlly.size(), 2u);
}

TEST_F(ReviveTest, ASecondWipeOutLosesWithoutASecondOffer) {
    revive->reviveUnitPercentage = 100;
    Build();
    StartAndWipeOut();
    WatchReviveAd();
    ASSERT_EQ(state(), State::Fighting);
    KillAllies();
    EXPECT_FALSE(popup().IsShow());
    EXPECT_EQ(state(), State::GameOver);
    // The state changes first and the bus hears of the game over later, hence the wait of up to 2
    // s before gameOverWin is read.
    ASSERT_TRUE(RunUntil([this] { return bus->gameOverFrame >= 0; }, 2.0f));
    EXPECT_FALSE(bus->gameOverWin);
    // Counts both wipe-outs: the one event belongs to the first.
    EXPECT_EQ(Analytics("show_resurrect").size(), 1u);
}

TEST_F(ReviveTest, TheCountdownWaitsUnderTheAdAndGoesOnWhenItFails) {
    Build();
    StartAndWipeOut();
    Seconds(2.0f);
    heldAds->holdRewards = true;
    gc().ClickShowAdReviveUnit();
    gc().ClickShowAdReviveUnit();  // a second press while the ad shows asks nothing
    ASSERT_EQ(heldAds->held.size(), 1u);
    Seconds(10.0f);  // well past the 5 s countdown
    EXPECT_TRUE(popup().IsShow());
    EXPECT_EQ(state(), State::Fighting);
    // 5 s minus the 2 s that ran before the ad leaves 3; the 10 s under the ad took nothing off.
    EXPECT_EQ(popup().textCountdownTime->text, "3");
    heldAds->Answer(false);
    Frame();
    EXPECT_TRUE(popup().IsShow());
    // 2.5 s is still short of the 3 s left; the next 0.6 s makes 3.1 and closes the popup.
    Seconds(2.5f);
    EXPECT_TRUE(popup().IsShow());
    Seconds(0.6f);
    EXPECT_FALSE(popup().IsShow()) << "3 s of countdown were left";
    EXPECT_EQ(state(), State::GameOver);
    // The failed ad's popup is gone; a late grant now does nothing.
    heldAds->holdRewards = false;
    EXPECT_TRUE(gc().listAlly.empty());
}

TEST_F(ReviveTest, AGrantAfterThePopupWasSkippedDoesNothing) {
    Build();
    StartAndWipeOut();
    heldAds->holdRewards = true;
    gc().ClickShowAdReviveUnit();
    popup().SkipRevive();  // the close button while the ad is still out
    ASSERT_EQ(state(), State::GameOver);
    heldAds->Answer(true);
    // Gives the queued grant many frames to arrive, so a late effect would show up here.
    Seconds(1.0f);
    EXPECT_EQ(state(), State::GameOver) << "no Fighting after the game over";
    EXPECT_TRUE(gc().listAlly.empty());
    EXPECT_TRUE(Analytics("show_reward_resurrect_units").empty());
}

TEST_F(ReviveTest, ARevivedUnitOnTheRoadWalksOnAndTheBattleGoesOn) {
    revive->reviveUnitPercentage = 100;
    Build();
    PressFightAndHold();
    Seconds(1.6f);  // the first two enemies walk toward the battle area
    std::vector<engine::Handle<BaseCharacter>> walking;
    // Active but not yet targetable picks out the enemies that were sent and are still walking in.
    for (const auto& h : gc().listEnemy.items())
        if (h->isActive && !h->isCanTarget) walking.push_back(h);
    // Without this, the loops below could pass by checking nothing.
    ASSERT_FALSE(walking.empty());
    KillAllies();
    ASSERT_TRUE(popup().IsShow());
    for (const auto& h : walking) EXPECT_FALSE(h->moveToBattleAreaTween.IsActive()) << "the celebration stopped the walk";
    WatchReviveAd();
    // An enemy that became targetable during the ad's frame has arrived and needs no walk.
    for (const auto& h : walking)
        if (!h->isCanTarget) EXPECT_TRUE(h->moveToBattleAreaTween.IsActive()) << "sent again";
    // The 60 s limit turns a stalled battle into a failure instead of an endless run.
    EXPECT_TRUE(RunUntil([this] { return state() == State::GameOver; }, 60.0f)) << "the battle ends";
}

TEST_F(ReviveTest, ARevivalAfterTheClockRanOutRunsTheClocksEndCheck) {
    revive->reviveUnitPercentage = 100;
    timing->numEnemySend = {1.0f, 1.0f};
    // 2.5 s of fighting plus 2 s under the popup make 4.5 s, just past this 4 s clock.
    Build([this] { game().battleTime = 4.0f; });
    StartAndWipeOut(2.5f);
    ASSERT_TRUE(popup().IsShow());
    Seconds(2.0f);  // the clock reaches 0 under the popup
    ASSERT_TRUE(gc().IsBattleClockOver());
    bool idleEnemy = false;
    for (const auto& h : gc().listEnemy.items()) idleEnemy = idleEnemy || !h->isActive;
    ASSERT_TRUE(idleEnemy) << "the dispatch stopped with enemies still waiting";
    WatchReviveAd();
    EXPECT_EQ(state(), State::Fighting);
    // Enemies still idle when the clock ended must leave the list on revival, so whatever remains
    // is active.
    for (const auto& h : gc().listEnemy.items()) EXPECT_TRUE(h->isActive) << "enemies never sent dropped out";
    for (const auto& h : gc().listUnit.items()) EXPECT_TRUE(h->isActive);
    EXPECT_TRUE(RunUntil([this] { return state() == State::GameOver; }, 60.0f)) << "the battle ends";
}

TEST_F(ReviveTest, TheBonusBossFightsOnAfterARevive) {
    revive->reviveUnitPercentage = 100;
    // The boss's class data has to be in the config before Build creates the level.
    config->classTierData.push_back(ShippedClass(CharacterClass::BossPunchMan));
    Build([this] { player().level = 9; });
    ASSERT_EQ(gc().levelType, GameController::LevelType::BonusBoss);
    ASSERT_EQ(gc().listEnemy.size(), 1u);
    BaseCharacter* boss = gc().listEnemy[0];
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->CharacterClass(), CharacterClass::BossPunchMan);
    EXPECT_TRUE(boss->IsBonusBossUnit);
    StartAndWipeOut();
    ASSERT_TRUE(popup().IsShow());
    EXPECT_FALSE(gc().listUnit.Contains(boss)) << "the celebration takes the bonus boss out of the pass";
    WatchReviveAd();
    // The boss never died, yet the wipe-out removed it from listUnit, so the revive has to put it
    // back.
    EXPECT_TRUE(gc().listUnit.Contains(boss));
}

}  // namespace
