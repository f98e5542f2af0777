#pragma once
// The fake PvP arena, under the controller host after the battle controller (registered in
// Controllers). Three opponents are generated on the device from the player's board worth and
// renewed every 30 minutes of play (plus the time away, counted once per run); a PvP battle is the
// ordinary battle against an army built from the chosen opponent. A win pays a reward (one of the
// two offers of its popup) and fills a five-stage bar whose chest pays two more rewards.
//
// State: PvpData (the player record's, also published in Pool). A PvP battle or a won reward does
// not survive a restart: the flags are cleared when the controller wakes (a recorded pending claim
// stays saved; nothing shows it again).
//
// A reward popup pays once: the first of its claim and its granted ad takes the popup's actions,
// so a claim pressed while the ad is open and the ad's later grant do not both pay.
#include <cstdint>
#include <functional>
#include <memory>

#include "balance/FakePvpOpponents.h"
#include "balance/FakePvpRewards.h"
#include "core/BaseBehaviour.h"
#include "core/EventInterfaces.h"
#include "engine/Object.h"
#include "services/AnalyticParams.h"
#include "state/PvpData.h"
#include "state/RewardData.h"

class CameraController;
class CardDailyGift;
class GameController;
class GroupInit;
class GroupPvp;
namespace Quenzo {
class Game;
class PlayerSecret;
class ServicesController;
}  // namespace Quenzo

class FakePvpController : public BaseBehaviour,
                          public Quenzo::IController,
                          public Quenzo::IEventListener,
                          public Quenzo::IEventBehaviour,
                          public Quenzo::IEventStart,
                          public Quenzo::IEventAwake {
public:
    static constexpr int kChestStages = 5;
    static constexpr float kOpenChestDelay = 0.5f;

    engine::Handle<GroupPvp> m_GroupPvp;
    engine::Handle<GroupInit> m_GroupInit;
    // Its peek switch; none in a scene without a camera.
    engine::Handle<CameraController> m_CameraController;
    FakePvpOpponents::Ranges ranges;  // enemyMultiplierHard and enemyMultiplierEasy

    // ---- host
    void LocateController() override;
    void OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam& param) override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourStart() override;
    void BehaviourAwake() override;

    // ---- the opponents
    // A new list of three opponents (a running PvP battle ends first: a normal battle is set up).
    void RefreshListTuskels();
    // trunc(m x CurrentPrice), m the multiple of a draw from the chest's first reward table.
    int64_t GetNextGoldReward();

    // ---- rewards
    // The win's reward: recorded as pending claims, saved, and shown; `callback` runs after the
    // player claims (either offer).
    void ShowReward(std::function<void()> callback);
    void ShowReward(const PvpWinReward& reward, std::function<void()> callback);
    // The chest: two drawn rewards, recorded, saved and shown together.
    void ShowRewardTreasure();
    void ShowRewardTreasure(const Quenzo::RewardData& first, const Quenzo::RewardData& second);
    // What a chest reward's card shows (gold: trunc(multiply x price) coins; a class: trunc(multiply)
    // stars), and its grant.
    static void SetCardReward(const Quenzo::RewardData& reward, CardDailyGift& card, int64_t currentPrice);
    void ClaimReward(const Quenzo::RewardData& reward, int64_t currentPrice);

    // The online or offline look of the arena panel and the pre-fight bar: offline only with
    // Game::isCheckOnlinePvp and no network.
    void CheckConnectInternet();

    // The opponent's army on the enemy board (see Game's fake-PvP members): false when there is no
    // line-up data for the opponent's level (the battle controller then builds its ordinary army).
    // Every group of the army loses its old units before any group is spawned again.
    static bool SpawnEnemyFakePvp(Quenzo::Game& game, Quenzo::PlayerSecret& player);

    // "hh:mm:ss" of a countdown in seconds (hours beyond 99 as they come).
    static std::string CountdownText(int seconds);

private:
    PvpData& Data();
    GameController* Battle();
    Quenzo::ServicesController* Hub();
    void SaveRecord();
    void RenewListAndCards();
    void BindButtons();
    void OnBattleSetUp();
    void OnCountOneSecond();
    void OnTimeServer();
    void OnGameOver(bool isWin);
    // Runs the popup's claim (or ad claim) once; both actions are dropped first.
    void TakeClaim(bool ad);
    // The analytics parameters: level and level_offset, then as asked the chosen card, the chest
    // bar's wins and the fights against the opponent.
    Quenzo::AnalyticParamsPtr Params(bool enemyIndex, bool rewardBar, bool count);
    void Push(std::string_view name, Quenzo::AnalyticParamsPtr params = nullptr);

    std::function<void()> m_ClaimRewardCallback;
    std::function<void()> m_ClaimRewardAdsCallback;
    std::shared_ptr<PvpData> m_PvpData;
    bool m_IsCheckTimeOffline = false;
};
