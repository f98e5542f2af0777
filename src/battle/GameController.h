#pragma once
// The battle controller, under the controller host after the data controller (registered in
// Controllers as GameController). It owns the battle state, the unit lists, the level money and the
// buttons of the pre-fight bar, the fighting bar and the game-over screen; it sets up each level
// (InitLevel, with the enemy line-up), starts the battle from the fight button, runs the ally and
// enemy dispatch and the battle clock, handles the deaths, ends the battle (game over, revive,
// payout, next level, replay), keeps the money and runs the unit purchase and the land purchase. It
// is the board's unit factory (IUnitFactory), and the claim-reward path's host and board
// (IRewardHost, IRewardBoard).
//
// States (SetState is the only writer of currentGameState):
//   Init            between battles: board, buying, merging (every InitLevel; a card accepted)
//   OpeningCard     a unit card is being revealed (the purchase)
//   PrepareToFight  the fight button was pressed; OnFightStart follows 1 s later
//   Fighting        OnFightStart; a revive by ad returns here
//   GameOver        GameOver(isWin), from Fighting only
//
// One battle session (BattleSession) runs from one InitLevel to the next and owns every pending
// battle action: the delayed OnFightStart, the three battle routines, the game-over effect
// routine, the revive popup with its countdown, the payout count, the next button's money
// callback and the battle tweens. InitLevel renews it, whenever it comes, so nothing of an
// abandoned battle acts in the next one; late callbacks also check the state they expect (the
// fight start PrepareToFight; the payout, the x3 ad and the next button GameOver; a revive grant
// the popup showing in Fighting).
//
// The unit purchase (GameControllerPurchase.cpp): the buy button pays and opens a card, or a
// choose-one offer whose second card is taken with a rewarded ad or, for paying users, with gold;
// the accepted card's unit goes to the board through "GamePlay.SPAWN_UNITS_BUY". The pending
// purchase is saved before the card opens and offered again at the next start without a second
// payment. Buying (with gold or an ad) and buying land act only in Init with no card open; a card
// stays open through a level set-up, which then returns to OpeningCard.
//
// The unit pass: each frame, DoUpdate of every unit of listUnit, in list order. Deaths take units
// out of listUnit during the pass (a death handler runs inside the update of the unit that dies,
// or of the one that kills it), so the pass walks a snapshot taken at its start and skips every
// unit that has left listUnit by the time its turn comes. A unit added during the pass waits for
// the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "balance/EnemyDispatchRules.h"
#include "balance/EnemyLineUp.h"
#include "balance/GoldShares.h"
#include "balance/ITalentValueSource.h"
#include "battle/BattleSession.h"
#include "battle/IRewardBoard.h"
#include "battle/IRewardHost.h"
#include "battle/IUnitFactory.h"
#include "battle/UnitList.h"
#include "core/BaseBehaviour.h"
#include "core/EventInterfaces.h"
#include "core/EventParam.h"
#include "core/SafeLong.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "services/AnalyticParams.h"
#include "state/BaseGameConfig.h"
#include "state/BonusBossConfig.h"
#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"
#include "state/DailyMissionSet.h"

class BaseCharacter;
class BattleStatusBar;
class BattleStatusBarNew;
class CameraController;
class CharacterEffects;
class CharacterValueConfig;
class Confetti;
class EffectCoinClaim;
class EffectCoinUI;
class EffectToast;
class FormulaController;
class GroupFighting;
class GroupGameOver;
class GroupInit;
class GroupOpenCard;
class GroupPopupRating;
class GroupReviveUnit;
class GroupUnitCount;
class GroupUpgradeTalent;
class NeutralUnit;
class RoadBoxPredictor;
class StrengthBar;
namespace Quenzo {
class Game;
class GroupUnit;
class PlayerSecret;
class ServicesController;
}  // namespace Quenzo

class GameController : public BaseBehaviour,
                       public Quenzo::IController,
                       public Quenzo::IEventListener,
                       public Quenzo::IEventBehaviour,
                       public Quenzo::IEventAwake,
                       public Quenzo::IEventStart,
                       public Quenzo::IEventUpdate,
                       public Quenzo::IUnitFactory,
                       public IRewardHost,
                       public IRewardBoard {
public:
    enum class GameState : int { Init = 0, OpeningCard = 1, PrepareToFight = 2, Fighting = 3, GameOver = 4 };
    enum class LevelType : int { Normal = 0, Boss = 1, BonusBoss = 2 };

    // List marks of the unit lists (UnitList).
    static constexpr uint32_t kUnitListMark = 1, kAllyListMark = 2, kDeadAllyListMark = 4, kEnemyListMark = 8;
    static constexpr int SHOW_FULL_ADS_REPLAY_COUNT = 5;
    static constexpr float kFightStartDelay = 1.0f;
    static constexpr float kBarrierSeconds = 2.0f;

    // ---- scene references (set by the scene builder)
    std::shared_ptr<BaseGameConfig> baseGameConfig;    // Pool's when not set
    std::shared_ptr<BonusBossConfig> bonusBossConfig;  // read by the bonus boss
    std::shared_ptr<CharacterValueConfig> characterValueConfig;  // older statistics; nothing reads them
    engine::Handle<GroupInit> groupInit;
    engine::Handle<GroupReviveUnit> groupReviveUnit;
    engine::Handle<GroupFighting> groupFighting;
    engine::Handle<engine::GameObject> buttonReplay;
    engine::Handle<GroupGameOver> groupGameOver;
    engine::Handle<GroupUpgradeTalent> groupUpgradeTalent;
    engine::Handle<GroupOpenCard> groupOpenCard;  // the card reveal of a purchase
    engine::Handle<GroupPopupRating> groupPopupRating1, groupPopupRating2;
    engine::Handle<GroupUnitCount> groupUnitCount;
    engine::Handle<StrengthBar> strengthBar, strengthBarUI;
    engine::Handle<engine::GameObject> bottomBannerWhiteBar, bottomBannerWhiteBarIOS;
    engine::Handle<engine::CanvasScaler> canvasScaler;
    engine::Handle<EffectCoinUI> effectStrengthBar;
    engine::Handle<Confetti> confetti;
    engine::Handle<engine::GameObject> allyGroup;                // parent of ally units
    std::vector<engine::Handle<engine::GameObject>> enemyGroup;  // the first: parent of enemy units
    engine::Handle<engine::GameObject> bonusBossRunaway;         // where a bonus boss runs at the end
    engine::Handle<engine::Text> textCurrentMoney, textCurrentLevelMoney, textLevel, textBonusBossTime;
    engine::Handle<BattleStatusBar> battlebar;
    engine::Handle<BattleStatusBarNew> battleBarNew;
    engine::Handle<EffectCoinClaim> effectCoinClaim;
    engine::Handle<EffectToast> effectToast;  // short messages, used by other controllers
    engine::Handle<engine::EventTrigger> m_ButtonFightTrigger;  // the fight button's press trigger
    std::vector<engine::Handle<engine::GameObject>> m_Barriers;  // gates between road and battle area
    engine::Handle<RoadBoxPredictor> roadBoxPredictor;           // registered in Pool at awake when set
    engine::Handle<CameraController> m_CameraController;         // every set-up turns its peek back to the allies
    engine::Handle<engine::GameObject> centerPos;                // centre of the battle area
    // The unit object templates (inactive objects), found by the template name of a unit row.
    std::vector<engine::Handle<BaseCharacter>> unitTemplates;
    // The start phase recycles every unit in the scene and sets up the player's level; the units'
    // harness, which places its own units, turns it off.
    bool setUpLevelAtStart = true;

    // ---- state
    GameState currentGameState = GameState::Init;
    UnitList listUnit{kUnitListMark};          // every unit on the field
    UnitList listAlly{kAllyListMark};          // allies alive (board units included)
    UnitList listDeadAlly{kDeadAllyListMark};  // allies that died in this battle, not by a train
    UnitList listEnemy{kEnemyListMark};        // enemies alive
    Quenzo::PlayerSecret* playerSecret = nullptr;  // taken from Pool at the start phase
    float fullAdsDelayTime = 30.0f;
    float damageMultiplier = 0.1f;
    bool isTutTrain = false;  // the train tutorial runs: no ally dispatch
    int numberAllyBeginMatch = 0, numberEnemyBeginMatch = 0;
    int numberUnitRevive = 0;
    int showFullAdsReplayCount = 0;
    std::vector<std::function<void()>> onUpdateMoney;  // after every change of the gold balance
    LevelType levelType = LevelType::Normal;
    engine::Handle<GroupPopupRating> groupPopupRating;  // the rating layout in use
    float totalAllyHp = 0.0f, totalEnemyHp = 0.0f;
    int64_t timeWatchAdTalentRemaining = 0;
    int64_t timeCountFromLastCheckServerTime = 0;
    engine::DateTime lastTimeServer;
    int tempKillByTrain = 0;  // train kills in this battle (the units count them)
    bool isHoldFight = false;

    // ---- host interfaces
    void LocateController() override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;
    void OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam& param) override;

    // ---- state machine and level set-up
    virtual void SetState(GameState gameState);
    virtual void OnStateChange();
    void InitLevel(int level) override;
    virtual void DestroyAllRemainingUnit();
    virtual void CreateEnemyLevel(int level);
    void CreateBonusBossEnemy();
    void CreateEnemyFromNumber();
    CharacterClass GetNextEnemyClass(int index);
    // A line-up enemy at the grid; null (with a warning) when its class has no unit of that tier.
    virtual BaseCharacter* AddEnemyUnit(int index, CharacterGroupTier tier, bool isBoss, bool isBossBonus, float scaleEnemy);
    // An enemy of a class at a world position and rotation (the level file and the cheat line-up).
    virtual BaseCharacter* AddEnemyUnit(CharacterClass unitClass, CharacterGroupTier tier, engine::Vector3 position,
                                        engine::Vector3 angles);
    virtual void ResetUnitPosition(bool isAlly);
    void SetPopUpRateUsFromRemoteConfig();
    void ResetHoldFight();
    void ToggleWhiteBannerBar(bool toggle);
    bool IsNoAds();

    // ---- fight button and battle start
    virtual void OnClickFight();
    virtual void OnFightStart();
    virtual void OnPrepareToStartFight();
    void SetBarriers(bool isClose);
    void TweenBarriers(bool isClose);
    static float GetUnitHp(const BaseCharacter* unit);
    static float GetSumUnitHp(const UnitList& list);
    // floor((1 - strengthBar.Percentage) x 100); 100 without a bar.
    int CurrentStrengthBarValue() const;

    // ---- dispatch, clock and deaths
    virtual void OnHoldFight();
    virtual void OnReleaseFight();
    std::shared_ptr<Quenzo::GroupUnit> GetGroupUnit();
    // Whether GetGroupUnit would find a group: one with units that has not been sent yet.
    bool HasGroupToSend() const;
    bool IsGroupToSend(const Quenzo::GroupUnit& group) const;
    virtual void AddAllUnitEvent();
    void SetupGoldPerEnemy();
    int GetGoldPerEnemy() { return m_GoldShares.Next(); }
    // A captured neutral unit's death handler and battle-area callback.
    void AddNeutralUnitEvent(BaseCharacter* unit);
    // Every ally of the fight's starting army has reached the battle area or died on the way.
    bool IsLastAlly();
    virtual void ShowTxtResultSendAlly();
    std::string GetTextSpawnAllyResult(int countAllyAlive, int totalAlly, bool& isShowFx);
    int GetArmyIdleCount() const;
    // The starting army of the fight (set when the fight starts).
    std::vector<engine::Handle<BaseCharacter>>& listStartAlly() { return m_ListStartAlly; }
    bool IsBattleClockOver() const { return m_IsBattleClockOver; }

    // ---- game over, revive, next level
    virtual void GameOver();
    virtual void GameOver(bool isWin);
    void CheckShowRevivePopup();
    void ClickShowAdReviveUnit();
    void ClickSkipRevive();
    void ReviveUnit();
    virtual void CelebrateEveryone();
    virtual void OnClickGameOverNext();
    void MoveToNextGame();
    virtual void OnClickReplayFight();
    virtual void OnClickShowAdsX3();
    void CheckShowPopupRating();
    static int GetNextLevelShowRating(int currentLevel);

    // ---- money
    void AddMoney(int64_t money, std::function<void()> action = nullptr, float timeDelay = 0.0f) override;
    virtual bool CheckAndUseMoney(int64_t money);
    virtual bool CheckEnoughMoney(int64_t money);
    virtual void UseMoney(int64_t money);
    virtual void AddTempMoney(int64_t money);
    virtual void SetTempMoney(int64_t money);
    virtual void AddSlotMachineMoney(int64_t money);
    virtual void UpdateMoneyText();
    virtual void UpdatePriceText();
    void CheckEnableButtonBuy() override;
    int64_t currentLevelMoney();
    void setCurrentLevelMoney(int64_t money);
    int64_t Balance() const;
    int64_t CurrentPrice();
    int64_t CurrentPriceLand() override;
    int64_t CurrentUpgradeTalentPrice();
    // The cooldown of the talent upgrade by ad starts: its end (the device's local now plus
    // BaseGameConfig::watchAdTalentTimeCooldown seconds) is stored in the player record.
    void ResetTimeWatchAdTalent();

    // ---- purchase
    // The buy button: pays the recruit price (after talents) and opens one card, or the choose-one
    // offer when more than two classes are unlocked at the next level and the card type allows it.
    virtual void OnClickBuyUnit();
    // The buy-with-ad button: a rewarded ad, then the same card choice without payment. A result
    // that arrives outside Init (or with a card open) keeps its card for the next Init.
    virtual void OnClickShowAdsBuyUnit();
    // Pays the land price and unlocks the next board slot.
    virtual void OnClickBuyLand();
    virtual void ShowBuyUnitEffect();
    virtual void ShowBuyUnitWithAdEffect();
    CharacterClass GetNextAllyClass();
    // A bought card is on screen (between its payment and its acceptance).
    bool IsCardOpen() const { return m_IsCardOpen; }

    // ---- the claim-reward path's host and board
    EffectToast* RewardToast() override;
    // Init with no card open or waiting to open.
    bool IsReadyForClaim() override;
    int GetCountEmptySpawnPosition() override;
    void UnlockNextSlot() override;

    // ---- talents: multipliers 1 + value / 100; every value 0 while no source is set.
    void SetTalentValueSource(std::shared_ptr<ITalentValueSource> talents) { m_Talents = std::move(talents); }
    ITalentValueSource& talents();
    float GetTalentMultiplier(TalentType type);

    // The shared effects (process-wide cached look-up); null when the scene has none.
    CharacterEffects* characterEffects() const;
    FormulaController& formulaController();
    Quenzo::ServicesController* servicesController() const;
    BattleSession& session() { return m_Session; }
    // The controller's own generator (verdict texts, neutral kinds); seedable for tests.
    void SetRngSeed(int32_t seed) { m_Rng.InitState(seed); }

    // ---- units
    // A unit of the class and tier, taken from the object pool under `parent`, placed at the world
    // position and Euler angles, listed (listAlly or listEnemy, and listUnit), started, dressed and
    // idle. Null, with a warning, when the class has no such tier or the scene no such template.
    virtual BaseCharacter* AddUnit(bool isAlly, CharacterClass unitClass, CharacterGroupTier tier,
                                   engine::Vector3 position, engine::Vector3 angles, engine::GameObject* parent);
    // No parent: a root object.
    BaseCharacter* AddUnit(bool isAlly, CharacterClass unitClass, CharacterGroupTier tier, engine::Vector3 position,
                           engine::Vector3 angles, std::nullptr_t) {
        return AddUnit(isAlly, unitClass, tier, position, angles, static_cast<engine::GameObject*>(nullptr));
    }
    // The pooled unit of the class and tier's template, reset from the template.
    BaseCharacter* InstantiateCharacter(CharacterClass unitClass, CharacterGroupTier tier);
    BaseCharacter* FindUnitTemplate(const std::string& name) const;
    virtual void UpdateUnitCountText();

    // ---- the board's unit factory
    engine::Component* AddUnit(bool isAlly, CharacterClass unitClass, CharacterGroupTier tier, engine::Vector3 position,
                               engine::Vector3 angles, engine::Transform* parent) override;
    void RemoveUnit(engine::Component& unit) override;
    void SetNormalMaterial(engine::Component& unit) override;
    void SetDisableMergeMaterial(engine::Component& unit) override;
    void SetAnimFloating(engine::Component& unit, bool isFloating) override;
    void SetMerged(engine::Component& unit) override;
    void SetPossibleMergeEffect(engine::Component& unit, CharacterMergeEffectState state) override;

    // ---- neutral units (GameControllerNeutral.cpp)
    // A level may have a neutral figure that joins the first side whose unit touches it and turns
    // into a few units of that side. Whether it has them (a roll 0..99 below Game::ratioSpawnNeutral,
    // from the shown level Game::levelUnlockNeutral on, while Game::isHaveNeutralUnit) and their
    // kind are settled at level set-up. On the track, a figure follows a passing train (the first
    // pass on each track, then one pass in 3 to 5); the circle and rectangle figures come once, at
    // the fight button. Draws: the roll and the skip counts from RandomUtils, the figure's class
    // from the engine's global generator, the kind of a Combination level, the circle's turn, the
    // direction and the rectangle's first corner from m_Rng.
    //
    // A figure is an object of the pooled unit templates (the row's template), its unit part held
    // dead (no hit points, no handlers) so that units and trains leave it alone, with a NeutralUnit
    // on it. It goes back to the pool when touched, at the end of its track, or at the next set-up,
    // where the recycling of the field's units leaves it to the figures' own clean-up (their paths
    // still move it; the enemies made in between must not take its object from the pool).
    engine::Handle<engine::GameObject> neutralCircleParent;     // the circle path turns it
    engine::Handle<engine::GameObject> neutralRectangleParent;  // the rectangle path's parent
    std::vector<engine::Handle<engine::GameObject>> neutralRectanglePoints;  // corners, path order
    float timeRun = 3.0f;                 // seconds per circle lap
    engine::Handle<NeutralUnit> neutralUnit;  // the circle or rectangle figure on the field
    static constexpr float kNeutralRunTime = 90.0f;   // the figures' animator "speed"
    static constexpr float kNeutralTrackY = 0.15f;
    static constexpr float kNeutralCircleRadius = 3.5f;
    static constexpr float kNeutralBossScale = 1.5f;

    // Roll, skip counters and the level's kind (Game::currentNeutralType).
    void SetupNeutralUnit();
    // Every figure path ended (a track figure's with completion, so it goes back to the pool) and
    // the circle or rectangle figure, and any other figure still in play, back to the pool.
    void DestroyAllNeutralUnitTween();
    // "GamePlay.SPAWN_NEUTRAL_UNIT": the spawn of the kind in `sender` when it is this level's.
    void OnSpawnNeutralUnit(const Quenzo::EventParam& param);
    void SpawnNeutralUnitOnTrack(bool isLeft, float runTime, engine::Vector3 startPos, float endPos);
    void SpawnNeutralUnitCircle();
    void SpawnNeutralUnitRectangle();
    // The facing (0, y, 0) at a rectangle corner.
    static engine::Vector3 GetAngleByCorner(engine::Vector3 cornerPos, bool isClockwise);
    float randLevelNeutral() const { return m_RandLevelNeutral; }
    int countSpawnNeutral(bool isLeft) const { return isLeft ? m_CountSpawnNeutralLeft : m_CountSpawnNeutralRight; }
    int spawnNeutralCondition(bool isLeft) const {
        return isLeft ? m_SpawnNeutralLeftCondition : m_SpawnNeutralRightCondition;
    }
    const std::vector<engine::Tween>& listNeutralUnitTween() const { return m_ListNeutralUnitTween; }

    GameController();
    ~GameController() override;
    GameController(const GameController&) = delete;

protected:
    // Hooks of the steps that later work fills: the A/B application at the start phase and on the
    // remote configuration, the resumed unit purchase, the fake-PvP army (true when it built one),
    // the battle pass's kill count.
    virtual void InitABTest();
    virtual void SetRemoteConfigData();
    virtual void ShowBuyUnitFromSaveClaim();
    virtual bool SpawnEnemyFakePvp();
    virtual void AddBattlePassKill() {}

    Quenzo::Game& game();
    bool IsFightPvp() const;
    engine::RandomGenerator& rng() { return m_Rng; }

private:
    void WireControls();
    void CreatePool();
    void UpdatePlayStatistics();
    void CheckBanner();
    void StopRoutineHandle(engine::RoutineId& handle);
    void PushEvent(std::string_view name, float value, Quenzo::AnalyticParamsPtr param);
    void RaiseDailyMission(std::shared_ptr<DailyMissionData> DailyMissionSet::*mission, int amount);
    void ShowRevivePopup();
    void RunClockEndCheck();
    void PayoutAfterWheel();
    engine::Routine SendAllyArmy();
    engine::Routine SendEnemyArmy();
    engine::Routine SendEnemyUnit(engine::Handle<BaseCharacter> unit);
    engine::Routine CountDownBattle();
    engine::Routine GameOverEffect(bool isWin);
    // The death handler of a unit listed at the fight start, or of a captured neutral (its gold
    // always goes to the level money, and it counts for no mission).
    void OnUnitDead(BaseCharacter* unit, bool isNeutral);
    void RaiseKillMissions(const BaseCharacter& unit);
    void PayKill(BaseCharacter& unit, bool isNeutral);
    void CheckBattleEnd();
    EnemyLineUp::EnemyUnlocks EnemyUnlocks();
    // The purchase (GameControllerPurchase.cpp).
    bool CanBuy() const;
    // One card, or the choose-one offer when more than two classes are unlocked at the next level
    // and the card type allows it; then the buy buttons.
    void OpenCardChoice();
    void BuyUnitWithAd();
    void OpenOneCard(CharacterClass next);
    void OpenChooseOne(CharacterClass next, CharacterClass secondClass, CharacterGroupTier secondTier);
    void AcceptChoice(uint64_t offer, CharacterClass next, CharacterClass secondClass, CharacterGroupTier secondTier,
                      const char* choiceEvent);
    void FinishPurchase(CharacterClass next, bool hidePanel);
    Quenzo::AnalyticParamsPtr LevelParams(Quenzo::AnalyticParamsPtr params = nullptr) const;
    void SavePlayerData();

    Quenzo::Game* m_Game = nullptr;
    std::shared_ptr<ITalentValueSource> m_Talents;
    std::unique_ptr<FormulaController> m_OwnFormula;  // when the scene has none
    std::optional<Quenzo::SafeLong> m_SafeCurrentLevelMoney;
    BattleSession m_Session;
    engine::RandomGenerator m_Rng{0};
    engine::RoutineId m_SendAllyArmyCorou, m_SendEnemyArmyCorou, m_CountDownBattle;
    engine::Sequence m_BarriersSeq;
    bool m_HaveAlreadyRevive = false;
    bool m_IsWin = false;
    int m_MultiplierButtonAdsGameOver = 0;
    float m_TimeStartFight = 0.0f;
    bool m_IsBattleClockOver = false;   // the clock reached 0 in this battle
    bool m_IsReviveAdShowing = false;   // the revive popup's ad is open
    bool m_IsAdX3Showing = false;       // the x3 ad is open
    bool m_IsAdX3Done = false;          // the x3 ad paid in this battle
    bool m_IsNextPressed = false;       // the next button was taken in this battle
    bool m_IsCardOpen = false;          // a bought card is on screen
    bool m_IsBuyAdShowing = false;      // the buy-with-ad button's ad is open
    bool m_IsAdCardPending = false;     // a watched buy-with-ad waits for the next Init
    uint64_t m_OfferSerial = 0;         // choose-one offers made so far
    uint64_t m_OpenOffer = 0;           // the open choose-one offer (0: none)
    uint64_t m_OfferAdFor = 0;          // the offer whose ad is open (0: none)
    std::vector<int> m_ListGroupUnitFighted;
    GoldShares m_GoldShares;
    EnemyDispatchRules::Budget m_EnemyBudget;  // the enemy AI's death and life budgets
    std::vector<engine::Handle<BaseCharacter>> m_ListStartAlly;
    std::vector<engine::Handle<BaseCharacter>> m_ListAllyInBattleArea;
    std::vector<engine::Handle<BaseCharacter>> m_ListAllyRemaining;
    std::vector<engine::Handle<BaseCharacter>> m_UnitWalk;   // the unit pass's reused snapshot
    std::vector<engine::Handle<BaseCharacter>> m_EnemyIdle;  // the enemy dispatch's idle list
    std::vector<std::shared_ptr<Quenzo::GroupUnit>> m_GroupCandidates;
    std::vector<std::string> m_VeryLowTxts{"Oops", "Shucks", "Almost there", "Tough luck"};
    std::vector<std::string> m_LowTxts{"Fair", "Okay", "Fine"};
    std::vector<std::string> m_MediumTxts{"Cool", "Good", "Nice", "Well done"};
    std::vector<std::string> m_HighTxts{"Great", "Awesome", "Amazing", "Superb", "Impressive"};
    std::vector<std::string> m_VeryHighTxts{"Perfect", "Outstanding", "Incredible"};

    // ---- neutral units
    struct NeutralDraw;
    bool IsNeutralUnitAllowed();
    bool DrawNeutralUnit(NeutralDraw& draw, const char* what);
    NeutralUnit* TakeNeutralFigure(const NeutralDraw& draw, engine::GameObject* parent);
    // Gives a figure in play back to the pool, once: a figure already given back (its object may
    // have come back from the pool as a unit since) is left alone.
    void ReturnNeutralFigure(NeutralUnit* figure);
    bool IsNeutralFigureInPlay(const engine::GameObject& object) const;
    void CaptureNeutralUnit(NeutralUnit& figure, const NeutralDraw& draw, BaseCharacter& toucher, bool isOnTrack,
                            const engine::Tween& path);
    float m_RandLevelNeutral = 0.0f;
    int m_CountSpawnNeutralLeft = 0, m_CountSpawnNeutralRight = 0;
    int m_SpawnNeutralLeftCondition = 0, m_SpawnNeutralRightCondition = 0;
    std::vector<engine::Tween> m_ListNeutralUnitTween;
    std::vector<engine::Handle<NeutralUnit>> m_NeutralFigures;  // taken from the pool and not given back
    std::vector<int> m_NeutralWeights;  // scratch of the class draw
};
