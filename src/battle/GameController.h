#pragma once
// The battle controller, under the controller host (registered in Controllers as GameController).
// So far it holds what the units read and call (the unit lists, the state, the configuration of
// bonus-boss levels, the level money, the run-away point of the bonus boss, the train-kill count,
// the dispatch check), creates units from the object pool (AddUnit) and advances every unit once
// per frame (the unit pass). Level set-up, dispatch, clock, game over and the money operations
// grow on it.
//
// The unit pass: each frame, DoUpdate of every unit of listUnit, in list order. Deaths take units
// out of listUnit during the pass (a death handler runs inside the update of the unit that dies,
// or of the one that kills it), so the pass walks a snapshot taken at its start and skips every
// unit that has left listUnit by the time its turn comes. A unit added during the pass waits for
// the next frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "balance/ITalentValueSource.h"
#include "battle/UnitList.h"
#include "core/BaseBehaviour.h"
#include "core/EventInterfaces.h"
#include "core/SafeLong.h"
#include "engine/Math.h"
#include "state/BaseGameConfig.h"
#include "state/BonusBossConfig.h"
#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"

class BaseCharacter;
class CharacterEffects;
namespace Quenzo {
class Game;
}

class GameController : public BaseBehaviour,
                       public Quenzo::IController,
                       public Quenzo::IEventBehaviour,
                       public Quenzo::IEventAwake,
                       public Quenzo::IEventUpdate {
public:
    enum class GameState : int { Init = 0, OpeningCard = 1, PrepareToFight = 2, Fighting = 3, GameOver = 4 };
    enum class LevelType : int { Normal = 0, Boss = 1, BonusBoss = 2 };

    // List marks of the unit lists (UnitList).
    static constexpr uint32_t kUnitListMark = 1, kAllyListMark = 2, kDeadAllyListMark = 4, kEnemyListMark = 8;

    std::shared_ptr<BaseGameConfig> baseGameConfig;    // hurt tint time; Pool's when not set
    std::shared_ptr<BonusBossConfig> bonusBossConfig;  // read by the bonus boss
    engine::Handle<engine::GameObject> allyGroup;     // parent of ally units
    std::vector<engine::Handle<engine::GameObject>> enemyGroup;  // the first: parent of enemy units
    engine::Handle<engine::GameObject> bonusBossRunaway;  // where a bonus boss runs at the end
    engine::Handle<engine::GameObject> centerPos;         // centre of the battle area
    GameState currentGameState = GameState::Init;
    UnitList listUnit{kUnitListMark};        // every unit on the field
    UnitList listAlly{kAllyListMark};        // allies alive (board units included)
    UnitList listDeadAlly{kDeadAllyListMark};  // allies that died in this battle, not by a train
    UnitList listEnemy{kEnemyListMark};      // enemies alive
    int tempKillByTrain = 0;                 // train kills in this battle (the units count them)
    LevelType levelType = LevelType::Normal;
    // The unit object templates (inactive objects), found by the template name of a unit row.
    std::vector<engine::Handle<BaseCharacter>> unitTemplates;

    // ---- talents: multipliers 1 + value / 100; every value 0 while no source is set.
    void SetTalentValueSource(std::shared_ptr<ITalentValueSource> talents) { m_Talents = std::move(talents); }
    ITalentValueSource& talents();

    // The shared effects (process-wide cached look-up); null when the scene has none.
    CharacterEffects* characterEffects() const;

    // ---- level money (created with 0 on first use)
    int64_t currentLevelMoney();
    void setCurrentLevelMoney(int64_t money);
    // SetTempMoney(money + currentLevelMoney).
    virtual void AddTempMoney(int64_t money);
    // currentLevelMoney = money. (Its text comes with the battle screens.)
    virtual void SetTempMoney(int64_t money);

    // ---- dispatch check
    // Every ally of the fight's starting army has reached the battle area or died on the way.
    bool IsLastAlly();
    // Placeholder until the dispatch verdict: counts the calls.
    virtual void ShowTxtResultSendAlly() { ++m_SendAllyResultCount; }
    int sendAllyResultCount() const { return m_SendAllyResultCount; }
    // The starting army of the fight (set when the fight starts).
    std::vector<engine::Handle<BaseCharacter>>& listStartAlly() { return m_ListStartAlly; }

    // ---- units
    // A unit of the class and tier, taken from the object pool under `parent`, placed at the world
    // position and Euler angles, listed (listAlly or listEnemy, and listUnit), started, dressed and
    // idle. Null, with a warning, when the class has no such tier or the scene no such template.
    virtual BaseCharacter* AddUnit(bool isAlly, CharacterClass unitClass, CharacterGroupTier tier,
                                   engine::Vector3 position, engine::Vector3 angles, engine::GameObject* parent);
    // The pooled unit of the class and tier's template, reset from the template.
    BaseCharacter* InstantiateCharacter(CharacterClass unitClass, CharacterGroupTier tier);
    BaseCharacter* FindUnitTemplate(const std::string& name) const;
    // Placeholder until the unit counters: does nothing.
    virtual void UpdateUnitCountText() {}

    // ---- host interfaces
    void LocateController() override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override;
    void BehaviourUpdate(float deltaTime) override;

    GameController() = default;
    GameController(const GameController&) = delete;

private:
    Quenzo::Game* m_Game = nullptr;
    std::shared_ptr<ITalentValueSource> m_Talents;
    std::optional<Quenzo::SafeLong> m_SafeCurrentLevelMoney;
    std::vector<engine::Handle<BaseCharacter>> m_ListStartAlly;
    std::vector<engine::Handle<BaseCharacter>> m_ListAllyInBattleArea;
    std::vector<engine::Handle<BaseCharacter>> m_ListAllyRemaining;
    std::vector<engine::Handle<BaseCharacter>> m_UnitWalk;  // the unit pass's reused snapshot
    int m_SendAllyResultCount = 0;
};
