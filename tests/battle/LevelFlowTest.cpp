// A whole level on the harness: set-up, fight button, dispatch, win, game over, wheel, next level;
// twice, with the same logs and state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/LevelFlowTestSupport.h"

namespace {

using flow_test::LevelFlowFixture;

// What one run leaves behind for comparison with another. A frame of -1 means that the moment was
// not reached.
struct FullBattle {
    std::vector<std::string> bus;
    std::vector<std::string> analytics;
    uint64_t hash = 0;
    int gameOverStateFrame = -1;
    int gameOverEventFrame = -1;
};

class FullBattleTest : public LevelFlowFixture {
protected:
    // The bus events without the save's time event, the mission counts and the services' notices.
    std::vector<std::string> MainEvents() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start, so this drops names
        // that begin with the prefix, not those that merely contain it.
        for (const auto& name : bus->names)
            if (name != Quenzo::GameEvent::UPDATE_TIME_SERVER && name != Quenzo::GameEvent::UPDATE_DAILY_MISSION &&
                name.rfind("Service.", 0) != 0)
                out.push_back(name);
        return out;
    }

    // Plays one level from set-up to the next level's set-up. The checks are EXPECT ones because
    // ASSERT needs a void function, so a failed step does not stop the run.
    FullBattle Run() {
        FullBattle r;
        BuildFlow();
        EXPECT_EQ(state(), State::Init);
        EXPECT_EQ(player().level, 0);
        // The count is taken before the battle, while all enemies are listed, and the expected
        // money is worked out from it later.
        const int enemies = static_cast<int>(gc().listEnemy.size());
        EXPECT_GT(enemies, 0);
        for (const auto& h : gc().listEnemy.items()) {
            EXPECT_EQ(h->characterGroupTier, CharacterGroupTier::Tier1);
            EXPECT_EQ(h->CharacterClass(), CharacterClass::PunchMan);
        }
        EXPECT_EQ(gc().listAlly.size(), 9u) << "three Tier3 groups of three";
        EXPECT_EQ(gc().CurrentStrengthBarValue(), 100) << "the bar's arrow stands at the centre";
        const int64_t startBalance = gc().Balance();

        // The frame is noted before the press. RunUntil tests its condition before each step, so
        // the difference is the exact number of frames: 60 at 60 frames a second.
        const int press = frame;
        gc().OnClickFight();
        EXPECT_EQ(state(), State::PrepareToFight);
        EXPECT_EQ(BarrierAngle(0), 0.0f);
        EXPECT_TRUE(RunUntil([this] { return state() == State::Fighting; }, 2.0f));
        const int fightStart = frame;
        EXPECT_EQ(fightStart - press, 60) << "the battle starts 1 s after the press";
        // This second press opens the gates. The loose bounds after 60 frames show that they are
        // swinging and not jumping, and 60 frames later they stand at 90 degrees.
        gc().OnHoldFight();
        Frame(60);
        EXPECT_GT(BarrierAngle(0), 1.0f);
        EXPECT_LT(BarrierAngle(0), 89.0f);
        Frame(60);
        EXPECT_NEAR(BarrierAngle(0), 90.0f, 1e-3f) << "the gates open in 2 s";
        EXPECT_NEAR(BarrierAngle(1), 90.0f, 1e-3f);

        EXPECT_TRUE(RunUntil([this] { return state() == State::GameOver; }, 60.0f));
        r.gameOverStateFrame = frame;
        // Read before the wheel multiplies it, since the later checks need the plain amount. With
        // 4 enemies it would be 12.
        const int64_t money = gc().currentLevelMoney();
        EXPECT_EQ(money, 3 * enemies) << "the level money is the kills' gold (bounty 3 each)";
        // The recorder's frame stays at -1 until the event comes, so this waits for the event
        // itself and not for the state.
        EXPECT_TRUE(RunUntil([this] { return bus->gameOverFrame >= 0; }, 2.0f));
        r.gameOverEventFrame = bus->gameOverFrame;
        EXPECT_EQ(r.gameOverEventFrame - r.gameOverStateFrame, 60) << "GAME_OVER 1 s after GameOver";
        EXPECT_TRUE(bus->gameOverWin);
        EXPECT_EQ(bus->countEndLevelAtGameOver, 1);
        EXPECT_EQ(player().level, 1) << "a win raises the level after GAME_OVER";

        // By the time this button shows, the wheel has stopped and its multiplier is already in
        // the level money: 12 with a 2 gives 24.
        EXPECT_TRUE(RunUntil([this] { return screen().IsShown(screen().buttonShowAdsX3); }, 6.0f));
        const int m = scene.wheel->lastMultiplier();
        EXPECT_GE(m, 1);
        EXPECT_LE(m, 3);
        EXPECT_EQ(gc().currentLevelMoney(), money * m);

        // Next pays the multiplied money into the balance, clears the level money and sets up the
        // next level in the same call, which is why no frame is stepped before the checks.
        gc().OnClickGameOverNext();
        EXPECT_EQ(gc().Balance(), startBalance + money * m);
        EXPECT_EQ(state(), State::Init);
        EXPECT_EQ(player().level, 1);
        EXPECT_EQ(gc().currentLevelMoney(), 0);

        // The last two names belong to the next level, set up by the Next button.
        const std::vector<std::string> expected = {
            "GamePlay.INIT_LEVEL",         "GamePlay.SPAWN_UNITS", "GamePlay.START_FIGHT",
            "GamePlay.SPAWN_NEUTRAL_UNIT", "GamePlay.SPAWN_NEUTRAL_UNIT", "GamePlay.GAME_OVER",
            "GamePlay.INIT_LEVEL",         "GamePlay.SPAWN_UNITS"};
        std::vector<std::string> main = MainEvents();
        EXPECT_EQ(main, expected);
        EXPECT_EQ(Analytics("click_fight"), (std::vector<std::string>{"click_fight value=1"}));
        EXPECT_EQ(Analytics("strength_bar_value_100"), (std::vector<std::string>{"strength_bar_value_100 value=100"}));
        const auto win = Analytics("game_over_win");
        const auto over = Analytics("game_over");
        EXPECT_EQ(win.size(), 1u);
        EXPECT_EQ(over.size(), 1u);
        if (!over.empty()) {
            // The leading space ties the match to a whole key, not the tail of a longer one. The
            // event carries the money from before the wheel.
            EXPECT_NE(over[0].find(" money=" + std::to_string(money)), std::string::npos) << over[0];
            EXPECT_NE(over[0].find(" result=1"), std::string::npos) << over[0];
            EXPECT_NE(over[0].find(" strength_bar_value=100"), std::string::npos) << over[0];
        }
        // Without a tutorial controller nothing clears the tutorial flag the fight start set.
        EXPECT_TRUE(game().isTutShow);

        // These lines carry frame numbers, so comparing two runs also compares the timing of each
        // event. The hash is taken after the next level's set-up and covers the random generators
        // as well.
        r.bus = bus->lines;
        r.analytics = *analytics;
        r.hash = StateHash();
        return r;
    }
};

TEST_F(FullBattleTest, AWonLevelPaysItsGoldAndTheNextOneIsSetUpTheSameWayEveryRun) {
    const FullBattle first = Run();
    if (HasFatalFailure()) return;
    // The restart drops the saved data and seeds the generators again. Without it the second run
    // would begin at level 1 with the first run's balance.
    Restart();
    const FullBattle second = Run();
    EXPECT_EQ(first.bus, second.bus);
    EXPECT_EQ(first.analytics, second.analytics);
    // Equal hashes mean that units, money and generators ended alike, which the event logs alone
    // would not show.
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.gameOverStateFrame, second.gameOverStateFrame);
    EXPECT_EQ(first.gameOverEventFrame, second.gameOverEventFrame);
}

}  // namespace
