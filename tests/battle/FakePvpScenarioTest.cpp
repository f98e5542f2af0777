// The fake PvP arena played headless on the level flow (fixed step, seeded sources, the shipped A/B
// results and reward tables, battle results forced once a fight runs): unlocking, opponents, their
// armies, rematches, rewards with and without a free slot, the refresh, the chest, restarts and the
// time away. Played twice, it leaves the same logs and state.
#include <gtest/gtest.h>

#include "LevelFlowTestSupport.h"
#include "battle/CameraController.h"
#include "battle/CardDailyGift.h"
#include "battle/DailyGift.h"
#include "battle/FakePvpController.h"
#include "battle/GroupInit.h"
#include "battle/GroupPvp.h"
#include "battle/PvpRewardChestBar.h"
#include "battle/PvpTuskelInfo.h"
#include "battle/SpawnArea.h"
#include "engine/WallClock.h"
#include "services/ServicesConfig.h"
#include "state/PvpData.h"
#include "state/SetClassData.h"
#include "state/RewardConfig.h"

namespace {

using flow_test::LevelFlowFixture;

class FakePvpScenarioTest : public LevelFlowFixture {
protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        engine::WallClock::SetManual(engine::DateTime(2024, 5, 6, 12, 0, 0, engine::DateTimeKind::Utc), engine::TimeSpan::FromHours(2));
        arenaAndTalents = true;
        abTest = true;
        UseShippedServicesConfig();
        rewardConfig = Quenzo::ConfigAssets::LoadRewardConfig();
        // The A/B results switch to the default class set: here it holds the fixture's one class.
        auto classes = std::make_shared<SetClassData>();
        classes->classTierData = config->classTierData;
        config->classDataDefault = classes;
        // Three PunchMan groups and one empty owned slot.
        config->defaultGroups.push_back({CharacterClass::None, CharacterGroupTier::Tier1, 4});
        config->defaultUnlockGroups = "1,2,3,4";
    }
    // A new process on the same data folder: the record saved at quit is read again.
    void RestartKeepingData(std::function<void()> beforeStart = nullptr) {
        runtime->Quit();
        TearDown();
        SetUp();
        BuildFlow(std::move(beforeStart));
    }

    PvpData& pvp() { return *Quenzo::Pool::Get<PvpData>(); }
    GroupPvp& panel() { return *scene.features.groupPvp.Get(); }
    FakePvpController& arena() { return *scene.features.arena.Get(); }
    GroupInit& bar() { return *gc().groupInit.Get(); }
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    DailyGift& winPopup() { return *panel().groupReward.Get(); }
    DailyGift& chestPopup() { return *panel().groupRewardTreasure.Get(); }
    // The popup's cards turn and its buttons appear (on real time) before the player can press them.
    void AwaitClaimButton(DailyGift& popup, int line) {
        ASSERT_TRUE(RunUntil([&] { return Shown(popup.claimBtn.Get()); }, 2.0f)) << "no claim button after line " << line;
    }
    static std::string CardText(const CardDailyGift& card) {
        return card.textClassName->text + ": " + card.textClassDescription->text;
    }

    // Fight, the result forced once the battle runs, up to the game-over event.
    void Battle(bool win) {
        const int overs = bus->Count(Quenzo::GameEvent::GAME_OVER);
        gc().OnClickFight();
        ASSERT_TRUE(RunUntil([this] { return state() == State::Fighting; }, 2.0f));
        gc().GameOver(win);
        ASSERT_TRUE(RunUntil([&] { return bus->Count(Quenzo::GameEvent::GAME_OVER) > overs; }, 3.0f));
    }
    // The game-over next button, up to the next set-up (a PvP reward's popup stops it).
    void Next() {
        const int setUps = bus->Count(Quenzo::GameEvent::INIT_LEVEL);
        gc().OnClickGameOverNext();
        if (Shown(&winPopup())) return;
        ASSERT_TRUE(RunUntil([&] { return bus->Count(Quenzo::GameEvent::INIT_LEVEL) > setUps; }, 3.0f));
    }
    void AwaitSetUp(int setUpsBefore, int line) {
        ASSERT_TRUE(RunUntil([&] { return bus->Count(Quenzo::GameEvent::INIT_LEVEL) > setUpsBefore; }, 3.0f))
            << "no level set-up after line " << line;
    }
    // A won battle against opponent i, its reward claimed, up to the next set-up.
    void WinAndClaim(int i) {
        ChooseOpponent(i);
        Battle(true);
        Next();
        AwaitClaimButton(winPopup(), __LINE__);
        const int setUps = bus->Count(Quenzo::GameEvent::INIT_LEVEL);
        winPopup().claimBtn->Press();
        AwaitSetUp(setUps, __LINE__);
    }
    void ChooseOpponent(int i) { panel().tuskelInfoArray[static_cast<std::size_t>(i)]->buttonBattle->Press(); }
    static int64_t Worth(const Quenzo::SpawnArea& board) {
        int64_t sum = 0;
        for (const auto& [position, group] : board.groups)
            if (group && !group->IsEmpty()) sum += int64_t{1} << static_cast<int>(group->unitTier);
        return sum;
    }
    // The army's units on the field: as many enemies as its groups hold, all in the field.
    void ExpectArmyOnTheField(const PvpTuskelData& t) {
        std::size_t expected = 0;
        for (const auto& g : *t.listTotalUnit)
            if (!g->IsEmpty()) expected += static_cast<std::size_t>(game().GetUnitTypeData(g->unitClass, g->unitTier)->unitCount);
        EXPECT_EQ(gc().listEnemy.size(), expected);
        for (const auto& u : gc().listEnemy.items()) {
            ASSERT_TRUE(u.Get());
            EXPECT_TRUE(u->gameObject().activeInHierarchy());
        }
    }
    std::vector<std::string> ArmyText(const PvpTuskelData& t) {
        std::vector<std::string> out;
        for (const auto& g : *t.listTotalUnit) out.push_back(g->ToJson().dump());
        return out;
    }

    struct Trace {
        std::vector<std::string> bus;
        std::vector<std::string> analytics;
        uint64_t hash = 0;
    };
    void Play(Trace& trace);
};

void FakePvpScenarioTest::Play(Trace& trace) {
    BuildFlow([this] { player().level = 38; });
    EXPECT_EQ(player().level, 38);
    EXPECT_FALSE(pvp().isUnlock);
    EXPECT_FALSE(Shown(bar().buttonPvP.Get())) << "shown level 39: the arena is locked";

    // A win at shown 39 sets up shown 40: the arena unlocks with a new list.
    Battle(true);
    Next();
    EXPECT_EQ(player().level, 39);
    EXPECT_TRUE(pvp().isUnlock);
    EXPECT_EQ(Analytics("pvp_unlock").size(), 1u);
    EXPECT_TRUE(Shown(bar().buttonPvP.Get()));
    EXPECT_FALSE(Shown(bar().buttonBackPvP.Get()));
    const int offsets[3] = {5, 10, 18};
    for (int i = 0; i < 3; ++i) {
        const PvpTuskelData& t = *(*pvp().tuskels)[static_cast<std::size_t>(i)];
        EXPECT_EQ(t.level, 40 + offsets[i]);
        EXPECT_EQ(t.reward, static_cast<PvpRewardType>(i));
        EXPECT_TRUE(t.isCanFight);
    }
    EXPECT_EQ(pvp().secondsToReset, PvpData::TIME_RESET);

    // The arena button opens the selection; opponent 1 (one card) builds its army on the enemy board.
    bar().buttonPvP->Press();
    EXPECT_TRUE(panel().IsPanelSelectShown());
    EXPECT_EQ(Analytics("pvp_click_open").size(), 1u);
    ChooseOpponent(1);
    EXPECT_TRUE(pvp().isFightPvp);
    EXPECT_EQ(pvp().enemyIndex, 1);
    EXPECT_FALSE(panel().IsPanelSelectShown());
    EXPECT_TRUE(panel().objInitInfo->activeSelf());
    EXPECT_TRUE(Shown(bar().buttonBackPvP.Get()));
    PvpTuskelData& opponent = *pvp().GetCurrentEnemy();
    ASSERT_TRUE(opponent.listTotalUnit.has_value());
    EXPECT_EQ(Worth(*game().spawnAreaEnemy.Get()), std::min(opponent.totalUnitCount, 3000));
    ExpectArmyOnTheField(opponent);
    ASSERT_GE(opponent.listTotalUnit->size(), 2u) << "an army of several groups";
    const auto army = ArmyText(opponent);

    // A loss: a rematch against the same opponent and the same army.
    Battle(false);
    EXPECT_EQ(Analytics("pvp_game_lost").size(), 1u);
    EXPECT_EQ(opponent.countFight, 1);
    Next();
    EXPECT_TRUE(pvp().isFightPvp);
    EXPECT_EQ(ArmyText(opponent), army);
    EXPECT_EQ(Worth(*game().spawnAreaEnemy.Get()), std::min(opponent.totalUnitCount, 3000));
    ExpectArmyOnTheField(opponent);
    EXPECT_EQ(player().level, 39) << "a PvP battle keeps the level";

    // A win: the reward popup; the claim grants the card into the free slot and moves on.
    Battle(true);
    EXPECT_EQ(pvp().treasureBattleCount, 1);
    EXPECT_TRUE(pvp().isHasReward);
    EXPECT_FALSE(opponent.isCanFight);
    const int cards = player().numberCardBuy;
    int setUps = bus->Count(Quenzo::GameEvent::INIT_LEVEL);
    Next();
    ASSERT_TRUE(Shown(&winPopup()));
    ASSERT_TRUE(player().saveClaimData->pvpBattleWon.has_value()) << "recorded before the popup";
    // Both cards show the drawn units with one star (none drawn): the claim's unit first.
    const auto unitName = [](int32_t unit) { return std::string(CardUnlock::unitClassName()[static_cast<std::size_t>(unit)]); };
    const auto& won = *player().saveClaimData->pvpBattleWon;
    EXPECT_EQ(winPopup().normalCard->textClassName->text, unitName(won[0].claimValue));
    EXPECT_EQ(winPopup().bonusCard->textClassName->text, unitName(won[1].claimValue));
    EXPECT_FALSE(winPopup().normalCard->isActiveStar());
    AwaitClaimButton(winPopup(), __LINE__);
    EXPECT_TRUE(Shown(winPopup().watchVideoBtn.Get())) << "the ad offer is the second choice";
    winPopup().claimBtn->Press();
    EXPECT_FALSE(Shown(&winPopup()));
    EXPECT_FALSE(player().saveClaimData->pvpBattleWon.has_value());
    EXPECT_EQ(player().numberCardBuy, cards + 1);
    EXPECT_FALSE(game().spawnArea->IsHaveSlotToBuyUnit()) << "the card took the free slot";
    AwaitSetUp(setUps, __LINE__);
    EXPECT_FALSE(pvp().isFightPvp);
    EXPECT_TRUE(panel().IsPanelSelectShown()) << "the selection opens again after a win";
    EXPECT_EQ(player().level, 39);

    // No free slot now: the card rewards show and pay gold; the ad offers 3 x the gold reward.
    const int64_t price = gc().CurrentPrice();
    EXPECT_EQ(panel().tuskelInfoArray[1]->rewardType, PvpRewardType::Gold);
    EXPECT_EQ(panel().tuskelInfoArray[2]->textGoldValue->text, FakePvpOpponents::GoldRewardText(2 * price));
    ChooseOpponent(2);
    Battle(true);
    const int64_t gold = pvp().nextGoldReward();
    Next();
    ASSERT_TRUE(Shown(&winPopup()));
    EXPECT_EQ(CardText(*winPopup().normalCard), "Gold: Get " + std::to_string(2 * price) + " gold");
    EXPECT_EQ(CardText(*winPopup().bonusCard), "Treasure: Get " + std::to_string(3 * gold) + " gold");
    AwaitClaimButton(winPopup(), __LINE__);
    // The claim pressed while the ad is open pays; the ad's later grant pays nothing more.
    const int64_t before = gc().Balance();
    setUps = bus->Count(Quenzo::GameEvent::INIT_LEVEL);
    heldAds->holdRewards = true;
    winPopup().watchVideoBtn->Press();
    winPopup().claimBtn->Press();
    heldAds->Answer(true);
    Frame();
    AwaitSetUp(setUps, __LINE__);
    EXPECT_EQ(gc().Balance() - before, 2 * price) << "one grant (a PvP battle earns no level money)";
    EXPECT_EQ(Analytics("show_reward_ads_win_pvp").size(), 0u);
    heldAds->holdRewards = false;

    // The refresh by ad: a new list.
    const auto oldList = *pvp().tuskels;
    panel().buttonRefresh->Press();
    Frame();
    EXPECT_NE((*pvp().tuskels)[0], oldList[0]);
    EXPECT_EQ(Analytics("show_reward_ads_refresh_pvp").size(), 1u);

    // The chest: closed at 4 wins, armed at 5; its claim grants two rewards and empties the bar.
    pvp().treasureBattleCount = 3;
    WinAndClaim(0);
    EXPECT_EQ(pvp().treasureBattleCount, 4);
    EXPECT_FALSE(panel().chestClose->interactable()) << "four wins leave the chest closed";
    WinAndClaim(1);
    EXPECT_EQ(pvp().treasureBattleCount, 5);
    EXPECT_TRUE(panel().chestClose->interactable());
    EXPECT_TRUE(panel().pvpRewardChestBar->IsMarkerDone(4));
    const int64_t beforeChest = gc().Balance();
    const int cardsBeforeChest = player().numberCardBuy;
    panel().chestClose->Press();
    Seconds(0.6f);
    ASSERT_TRUE(Shown(&chestPopup()));
    ASSERT_TRUE(player().saveClaimData->pvpTreasure.has_value());
    // Both rewards come together: one claim button, no ad offer.
    AwaitClaimButton(chestPopup(), __LINE__);
    EXPECT_FALSE(Shown(chestPopup().watchVideoBtn.Get()));
    // Without a free slot both rewards are gold rows: trunc(multiply x price) coins each.
    const auto& chest = *player().saveClaimData->pvpTreasure;
    const int64_t chestPrice = gc().CurrentPrice();
    for (std::size_t i = 0; i < 2; ++i) {
        const CardDailyGift& card = *(i == 0 ? chestPopup().normalCard : chestPopup().bonusCard).Get();
        EXPECT_TRUE(Shown(&card));
        EXPECT_EQ(CardText(card), "Gold: Get " + std::to_string(FakePvpRewards::GoldOf(chest[i].multiply, chestPrice)) + " gold");
    }
    chestPopup().claimBtn->Press();
    EXPECT_FALSE(Shown(&chestPopup()));
    EXPECT_EQ(pvp().treasureBattleCount, 0);
    EXPECT_FALSE(player().saveClaimData->pvpTreasure.has_value());
    // Without a free slot the second reward comes from the gold table; the first table is gold.
    EXPECT_GT(gc().Balance(), beforeChest);
    EXPECT_EQ(player().numberCardBuy, cardsBeforeChest);
    EXPECT_EQ(Analytics("pvp_receive_reward").size(), 1u);

    trace.bus = bus->lines;
    trace.analytics = *analytics;
    trace.hash = StateHash();
}

TEST_F(FakePvpScenarioTest, ArenaPlayedTwiceLeavesTheSameLogsAndState) {
    Trace first, second;
    Play(first);
    if (HasFatalFailure()) return;
    Restart();
    Play(second);
    EXPECT_EQ(first.bus, second.bus);
    EXPECT_EQ(first.analytics, second.analytics);
    EXPECT_EQ(first.hash, second.hash);
}

// A PvP battle, a won reward and an open reward popup do not survive a restart: the next run sets up
// a normal battle and shows nothing (a recorded claim stays saved).
TEST_F(FakePvpScenarioTest, RestartsReturnToANormalBattle) {
    BuildFlow([this] { player().level = 39; });
    ASSERT_TRUE(pvp().isUnlock);
    bar().buttonPvP->Press();
    ChooseOpponent(0);
    EXPECT_TRUE(panel().objInitInfo->activeInHierarchy());
    EXPECT_TRUE(panel().playerNameInputField->gameObject().activeInHierarchy());
    gc().OnClickFight();
    ASSERT_TRUE(RunUntil([this] { return state() == State::Fighting; }, 2.0f));
    EXPECT_FALSE(panel().objInitInfo->activeInHierarchy()) << "the box goes with the pre-fight bar";
    EXPECT_FALSE(panel().playerNameInputField->gameObject().activeInHierarchy());
    RestartKeepingData();
    EXPECT_FALSE(pvp().isFightPvp);
    EXPECT_FALSE(panel().objInitInfo->activeSelf());
    EXPECT_TRUE(pvp().tuskels.has_value()) << "the list is kept";

    bar().buttonPvP->Press();
    ChooseOpponent(0);
    Battle(true);
    ASSERT_TRUE(pvp().isHasReward);
    RestartKeepingData();
    EXPECT_FALSE(pvp().isHasReward);
    EXPECT_FALSE(pvp().isAfterWinPvp);
    EXPECT_FALSE(Shown(&winPopup()));

    bar().buttonPvP->Press();
    ChooseOpponent(1);
    Battle(true);
    Next();
    ASSERT_TRUE(Shown(&winPopup()));
    RestartKeepingData();
    EXPECT_FALSE(Shown(&winPopup()));
    EXPECT_FALSE(pvp().isFightPvp);
    ASSERT_TRUE(player().saveClaimData && player().saveClaimData->pvpBattleWon.has_value()) << "the claim stays saved";
    EXPECT_EQ(state(), State::Init);
}

// Spawning an army again while its groups still hold the units of the last spawn: every group loses
// its old units first, so no group's new units are taken back by a later group's clearing.
TEST_F(FakePvpScenarioTest, ArmySpawnedAgainKeepsEveryGroupsUnits) {
    BuildFlow([this] { player().level = 39; });
    bar().buttonPvP->Press();
    ChooseOpponent(2);
    PvpTuskelData& opponent = *pvp().GetCurrentEnemy();
    ASSERT_GE(opponent.listTotalUnit->size(), 2u);
    for (int round = 0; round < 3; ++round) {
        gc().DestroyAllRemainingUnit();
        ASSERT_TRUE(FakePvpController::SpawnEnemyFakePvp(game(), player()));
        ExpectArmyOnTheField(opponent);
        for (const auto& g : *opponent.listTotalUnit)
            if (!g->IsEmpty())
                EXPECT_EQ(g->listUnits.size(), static_cast<std::size_t>(game().GetUnitTypeData(g->unitClass, g->unitTier)->unitCount));
    }
}

// The peek button turns the camera between the enemies and the board, and its picture shows where a
// press goes next; every battle set-up turns the camera back to the board.
TEST_F(FakePvpScenarioTest, PeekButtonTurnsTheCamera) {
    CameraController* camera = nullptr;
    BuildFlow([&] {
        player().level = 39;
        camera = engine::GameObject::Create("Camera")->AddComponent<CameraController>();
        gc().m_CameraController = camera;
        scene.features.UseCamera(camera);
    });
    const struct {
        bool peek;
        const char* event;
        const std::string& picture;
    } presses[] = {{true, "player_click_peek_enemies", panel().m_PeekAllySpr},
                   {false, "player_click_peek_allies", panel().m_PeekEnemySpr},
                   {true, "player_click_peek_enemies", panel().m_PeekAllySpr}};
    std::size_t enemyPeeks = 0;
    for (const auto& press : presses) {
        panel().buttonPeek->Press();
        EXPECT_EQ(camera->shouldPeekEnemies, press.peek);
        EXPECT_EQ(panel().m_ButtonPeekImg->sprite, press.picture);
        if (press.peek) ++enemyPeeks;
        EXPECT_EQ(Analytics(press.event).size(), press.peek ? enemyPeeks : 1u);
    }
    gc().InitLevel(player().level);
    EXPECT_FALSE(camera->shouldPeekEnemies);
}

// The time away counts on the first time check of a run only: an unset last time renews the list
// once; a clock set back an hour adds nothing.
TEST_F(FakePvpScenarioTest, TimeAwayCountsOnce) {
    BuildFlow([this] { player().level = 39; });
    // The new record's last time was unset at the first check: renewed at once, then counting down.
    EXPECT_EQ(pvp().secondsToReset, PvpData::TIME_RESET);
    const auto list = *pvp().tuskels;
    Seconds(3.0f);
    EXPECT_EQ(pvp().secondsToReset, PvpData::TIME_RESET - 3);
    gc().InitLevel(player().level);
    EXPECT_EQ((*pvp().tuskels)[0], list[0]) << "no second catch-up";
    EXPECT_EQ(pvp().secondsToReset, PvpData::TIME_RESET - 3);

    RestartKeepingData([this] {
        player().lastOfflineTime = engine::DateTime::Now().AddHours(1.0);  // the clock was set back
    });
    EXPECT_LE(pvp().secondsToReset, PvpData::TIME_RESET);
    EXPECT_GT(pvp().secondsToReset, 0);
}

}  // namespace
