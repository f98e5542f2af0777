// The ally dispatch under the hold-fight button, the enemy waves and the enemy AI against a scripted
// road predictor, the clock's end, and what a death pays.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "battle/EffectCoinUI.h"
#include "battle/IRoadBoxPredictor.h"
#include "battle/LevelFlowTestSupport.h"
#include "state/GroupUnit.h"

namespace {

using flow_test::LevelFlowFixture;

// Answers the enemy dispatch's two questions from a script: per call of the flank test, whether a
// train would hit the unit beside its line (the centre test answers `centre`).
class ScriptedPredictor : public engine::Component, public IRoadBoxPredictor {
public:
    // The unit and radius are only stored, so a test can check what the dispatch handed over.
    void SetUnit(engine::Component* u) override { unit = u; }
    void SetUnitRadius(float r) override { radius = r; }
    void SetTrainSpeed(float) override {}
    void SetTimeMoveToCenter(float) override {}
    // The centre question gets a fixed answer and leaves the script untouched. Each flank question
    // uses up one entry, and an empty script means a clear flank: {true, true, true} gives three
    // hits, then false on every later call.
    bool IsPredictHitTrain(bool isAlly, bool isCenter) override {
        if (isCenter) return centre;
        ++flankQuestions;
        if (flank.empty()) return false;
        const bool hit = flank.front();
        flank.pop_front();
        return hit;
    }
    engine::Component* unit = nullptr;
    // Starts at -1 because 0 is a radius the dispatch may really set; a value still negative means
    // none was set.
    float radius = -1.0f;
    std::deque<bool> flank;
    bool centre = false;
    int flankQuestions = 0;
};

class DispatchTest : public LevelFlowFixture {
protected:
    // Counts the allies that have been sent. Those still waiting on the board are in the same list
    // with isActive false.
    int ActiveAllies() {
        int n = 0;
        for (const auto& h : gc().listAlly.items()) n += h->isActive ? 1 : 0;
        return n;
    }
    int ActiveEnemies() {
        int n = 0;
        for (const auto& h : gc().listEnemy.items()) n += h->isActive ? 1 : 0;
        return n;
    }
};

TEST_F(DispatchTest, HoldingSendsAGroupAtOnceAndOneEveryIntervalAndARePressSendsTheNextAtOnce) {
    BuildFlow();
    gc().OnClickFight();
    // The press on fight first leads through a preparing state, so the hold must wait until the
    // state is Fighting.
    ASSERT_TRUE(RunUntil([this] { return state() == State::Fighting; }, 2.0f));
    EXPECT_EQ(ActiveAllies(), 0);
    gc().OnHoldFight();
    EXPECT_EQ(ActiveAllies(), 3) << "the first group leaves at the press";
    // One frame short of the interval nothing more may leave; the 24th frame sends the next three.
    Frame(23);  // 0.4 s is 24 frames
    EXPECT_EQ(ActiveAllies(), 3);
    Frame(1);
    EXPECT_EQ(ActiveAllies(), 6);
    gc().OnReleaseFight();
    // Sixty frames are two and a half intervals, enough for two more groups if the release had not
    // stopped the dispatch.
    Frame(60);
    EXPECT_EQ(ActiveAllies(), 6) << "nothing leaves while the button is up";
    gc().OnHoldFight();
    EXPECT_EQ(ActiveAllies(), 9) << "a new press sends the next group at once";
}

TEST_F(DispatchTest, GroupsLeaveByXThenByRowWithTheGamesUnstableSort) {
    // Slots 0..4 are the front row (nearest the road), from the board's maximum x down; slot 6 is
    // in the row behind. Sorted by x: 4, 6, 0; then by the distance of the row from the centre
    // with the in-place sort, whose swaps leave 4, 0, 6.
    config->defaultGroups = {{CharacterClass::PunchMan, CharacterGroupTier::Tier1, 6},
                             {CharacterClass::PunchMan, CharacterGroupTier::Tier1, 0},
                             {CharacterClass::PunchMan, CharacterGroupTier::Tier1, 4}};
    config->defaultUnlockGroups = "0,4,6";
    BuildFlow();
    // A group counts as sent once its first unit is active, and it is reported by its board slot.
    // The result follows the order of the player's groups, not the order of leaving.
    auto sentSlots = [this] {
        std::vector<int> out;
        for (const auto& g : player().groups)
            if (!g->listUnits.empty() && static_cast<BaseCharacter*>(g->listUnits[0].Get())->isActive) out.push_back(g->position);
        return out;
    };
    gc().OnClickFight();
    ASSERT_TRUE(RunUntil([this] { return state() == State::Fighting; }, 2.0f));
    std::vector<int> order;
    gc().OnHoldFight();
    // The first pass reads the group sent by the press itself, and each later pass comes one
    // interval after the last. Only slots not seen before are appended, so the order of leaving is
    // recovered as long as one group leaves per pass.
    for (int wave = 0; wave < 3; ++wave) {
        for (int p : sentSlots())
            if (std::find(order.begin(), order.end(), p) == order.end()) order.push_back(p);
        Frame(24);
    }
    EXPECT_EQ(order, (std::vector<int>{4, 0, 6}));
}

TEST_F(DispatchTest, TheClockLosesWithEverySentAllyDeadAndIdleAlliesOnTheBoard) {
    BuildFlow([this] { game().battleTime = 3.0f; });
    PressFightAndHold();
    gc().OnReleaseFight();
    ASSERT_EQ(ActiveAllies(), 3);
    // The loop walks a copy because a death can change the list while it is being read.
    for (const auto& h : std::vector<engine::Handle<BaseCharacter>>(gc().listAlly.items().begin(), gc().listAlly.items().end()))
        if (h->isActive) h->TakeDamage(1e9f);
    EXPECT_EQ(state(), State::Fighting) << "allies wait on the board";
    EXPECT_TRUE(RunUntil([this] { return state() == State::GameOver; }, 3.5f));
    // The state changes before the game-over event is sent, so the event's frame is awaited
    // separately; it stays negative until then.
    ASSERT_TRUE(RunUntil([this] { return bus->gameOverFrame >= 0; }, 2.0f));
    EXPECT_FALSE(bus->gameOverWin);
    Seconds(1.0f);
    EXPECT_NEAR(BarrierAngle(0), 0.0f, 1e-3f) << "the gates closed in 2 s from the clock's end";
}

// One setting of the enemy waves under which no enemy leaves before the clock ends.
struct WaveCase {
    const char* name;
    float numEnemy;
    float delay;
};

TEST_F(DispatchTest, EnemiesThatNeverLeaveDropOutAtTheClocksEndAndTheBattleIsWon) {
    // A wave size of 0 with no delay sends nothing, frame after frame, without hanging; a long
    // delay sends nothing before the clock ends.
    for (const WaveCase& c : {WaveCase{"size 0, delay 0", 0.0f, 0.0f}, WaveCase{"delay beyond the clock", 2.0f, 30.0f}}) {
        SCOPED_TRACE(c.name);
        // Both ends of each range get the same value, so the draw has a single possible result.
        timing->numEnemySend = {c.numEnemy, c.numEnemy};
        timing->timeEnemyDelay = {c.delay, c.delay};
        BuildFlow([this] { game().battleTime = 2.0f; });
        gc().OnClickFight();
        ASSERT_TRUE(RunUntil([this] { return state() == State::Fighting; }, 2.0f));
        gc().OnHoldFight();
        Seconds(1.0f);
        EXPECT_EQ(ActiveEnemies(), 0);
        // The clock is 2 s and one has passed, so the end falls well within this limit. With no
        // enemy ever sent, the result must be a win, not a loss on time.
        EXPECT_TRUE(RunUntil([this] { return state() == State::GameOver; }, 2.0f));
        ASSERT_TRUE(RunUntil([this] { return bus->gameOverFrame >= 0; }, 2.0f));
        EXPECT_TRUE(bus->gameOverWin);
        // Clears the finished battle so the next case can build its own flow.
        Restart();
    }
}

TEST_F(DispatchTest, WavesSendTheDrawnNumberAfterTheDelay) {
    timing->numEnemySend = {2.5f, 2.5f};  // 3 a wave
    timing->timeEnemyDelay = {0.5f, 0.5f};
    BuildFlow();
    gc().OnClickFight();
    ASSERT_TRUE(RunUntil([this] { return state() == State::Fighting; }, 2.0f));
    // The delay of 0.5 s is 30 frames, so this stops on the last frame before the first wave.
    Frame(29);
    EXPECT_EQ(ActiveEnemies(), 0);
    Frame(1);
    EXPECT_EQ(ActiveEnemies(), 3);
    // A second delay passes before the next wave. The level has four enemies, so after the first
    // three only one remains although the draw again allows 3.
    Frame(30);
    EXPECT_EQ(ActiveEnemies(), 4) << "the last wave holds the one left";
}

TEST_F(DispatchTest, WithoutTheAbStepAPowerOf0MakesEveryEnemyWaitForATrain) {
    BuildFlow([this] { game().powerEnemyAI = 0.0f; });
    gc().OnClickFight();
    ASSERT_TRUE(RunUntil([this] { return state() == State::Fighting; }, 2.0f));
    Seconds(5.0f);
    EXPECT_TRUE(game().isEnemyAI);
    // Confirms that the enemies are held by the perfect-dead mode, so the zero below is not just a
    // wave that is still waiting for its delay.
    EXPECT_TRUE(game().isEnemyPerfectDead);
    EXPECT_EQ(ActiveEnemies(), 0) << "level 0 runs no train: a perfect-dead enemy never leaves";
}

TEST_F(DispatchTest, AStrongAiWaitsForAClearFlankAndAWeakOneWalksIntoTheTrain) {
    struct AiCase {
        const char* name;
        float power;
        std::vector<bool> flank;  // the flank answers of the first enemy's frames
        bool centre;
        int framesWaited;  // before the first enemy leaves
        float radius;
    };
    const std::vector<AiCase> cases = {
        {"power 100: perfect move waits out the train beside it", 100.0f, {true, true, true}, false, 3, 1.0f},
        {"power 0 with a train on its line: perfect dead leaves at once", 0.0f, {}, true, 0, 0.0f},
    };
    for (const AiCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPredictor* predictor = nullptr;
        BuildFlow([&] {
            // Level 1 is used because level 0 runs no train.
            player().level = 1;
            game().powerEnemyAI = c.power;
            predictor = engine::GameObject::Create("Predictor")->AddComponent<ScriptedPredictor>();
            predictor->centre = c.centre;
            predictor->flank.assign(c.flank.begin(), c.flank.end());
            // The scripted predictor is put in place while the flow is being built, so the enemy
            // dispatch already uses it for its first question. Each case makes a new one with a
            // full script.
            Quenzo::Pool::Get<RoadBoxPredictorRef>()->Set(predictor);
        });
        gc().OnClickFight();
        ASSERT_TRUE(RunUntil([this] { return state() == State::Fighting; }, 2.0f));
        Seconds(1.0f);  // the wave's delay
        int waited = 0;
        // The cap turns an enemy that never leaves into a failed comparison instead of an endless
        // loop. In the first case three hits hold the enemy for three frames, and the empty script
        // then lets it go; in the second the train on the centre line lets it leave with no wait.
        while (ActiveEnemies() == 0 && waited < 100) {
            Frame();
            ++waited;
        }
        EXPECT_EQ(waited, c.framesWaited);
        EXPECT_EQ(predictor->radius, c.radius);
        EXPECT_NE(predictor->unit, nullptr);
        Restart();
    }
}

TEST_F(DispatchTest, WhatADeathPays) {
    // One way to die with the expected money and the number of allies that can be revived. The
    // same kind of death is applied to one enemy and one ally.
    struct PayCase {
        const char* name;
        bool byTrain;
        bool trainPays;
        bool fixedMoneyLose;
        int64_t levelMoney;  // after the kill
        int deadAllies;      // of one ally killed the same way
    };
    const std::vector<PayCase> cases = {
        {"in combat: the bounty", false, true, false, 3, 1},
        {"by a train that pays", true, true, false, 3, 0},
        {"by a train that does not pay", true, false, false, 0, 0},
        {"fixed money on a loss: kills add nothing", false, true, true, 0, 1},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        BuildFlow([&] {
            game().isEnemyDeadByTrainEarnMoney = c.trainPays;
            game().isFixedMoneyLose = c.fixedMoneyLose;
        });
        PressFightAndHold();
        // Both units are taken before the kills, since removing the dead enemy changes what index
        // 0 refers to.
        BaseCharacter* enemy = gc().listEnemy[0];
        BaseCharacter* ally = gc().listAlly[0];
        // The immediate death stands for being hit by a train, while damage beyond any hit points
        // stands for combat. Only the combat death puts the ally in the list of dead allies.
        if (c.byTrain) {
            enemy->SetDeadImmediate(false, nullptr);
            ally->SetDeadImmediate(false, nullptr);
        } else {
            enemy->TakeDamage(1e9f);
            ally->TakeDamage(1e9f);
        }
        EXPECT_EQ(gc().currentLevelMoney(), c.levelMoney);
        EXPECT_FALSE(gc().listEnemy.Contains(enemy));
        EXPECT_FALSE(gc().listUnit.Contains(enemy));
        EXPECT_EQ(static_cast<int>(gc().listDeadAlly.size()), c.deadAllies) << "a train's victim is not revivable";
        Restart();
    }
}

TEST_F(DispatchTest, OutsideTheFightNothingEndsTheBattle) {
    BuildFlow();
    // Ending the battle is ignored in Init and again in PrepareToFight; only a call made while
    // Fighting takes effect.
    gc().GameOver(true);
    EXPECT_EQ(state(), State::Init);
    gc().OnClickFight();
    gc().GameOver(false);
    EXPECT_EQ(state(), State::PrepareToFight);
    gc().OnClickFight();  // a second press in PrepareToFight does nothing
    ASSERT_TRUE(RunUntil([this] { return state() == State::Fighting; }, 2.0f));
    // A single start event shows that the second press did not begin the fight again.
    EXPECT_EQ(bus->Count(Quenzo::GameEvent::START_FIGHT), 1);
    gc().GameOver(true);
    ASSERT_EQ(state(), State::GameOver);
    gc().GameOver(false);  // a second end changes nothing
    // A death after the game over is removed and counted, pays nothing and ends nothing.
    BaseCharacter* enemy = gc().listEnemy[0];
    // Read after the battle has ended, so any difference could only come from the death that
    // follows.
    const int64_t money = gc().currentLevelMoney();
    enemy->hitPoint = 1.0f;
    enemy->SetDead();
    EXPECT_FALSE(gc().listEnemy.Contains(enemy));
    EXPECT_EQ(gc().currentLevelMoney(), money);
    ASSERT_TRUE(RunUntil([this] { return bus->gameOverFrame >= 0; }, 2.0f));
    // The later call with a loss must neither send a second event nor turn the win into a loss.
    EXPECT_EQ(bus->Count(Quenzo::GameEvent::GAME_OVER), 1);
    EXPECT_TRUE(bus->gameOverWin);
}

TEST_F(DispatchTest, AWholeArmyArrivingShowsThePerfectVerdict) {
    BuildFlow([this] { game().isHavePerfectRun = true; });
    // The button stays held so that group after group leaves; the verdict needs the whole army to
    // arrive.
    PressFightAndHold();
    EffectCoinUI& verdict = *gc().effectStrengthBar.Get();
    ASSERT_TRUE(RunUntil([&] { return verdict.gameObject().activeSelf(); }, 20.0f));
    // Any of the three words passes, so the test does not depend on which one is picked.
    const std::vector<std::string> perfect = {"Perfect", "Outstanding", "Incredible"};
    EXPECT_NE(std::find(perfect.begin(), perfect.end(), verdict.text()->text), perfect.end()) << verdict.text()->text;
    EXPECT_EQ(verdict.text()->fontSize, 150);
}

}  // namespace
