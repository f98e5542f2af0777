#pragma once
// The auto-play bot, under the controller host after the battle controller and the A/B controller
// (registered in Controllers). While the engine preference "CollectDataAutoPlay" is 1 at awake and
// start it switches the game into auto-play (Game::isAutoPlay, isCollectFakePvpData; time scale 3
// from awake, 10 from start; Game::maxUnitTier Tier10 and skipLevelOffset off after the A/B step),
// and then plays: each "GamePlay.SPAWN_UNITS", "GamePlay.SPAWN_UNITS_BUY" or
// "GamePlay.UNLOCK_NEW_SLOT" starts a decision run, and each "GamePlay.GAME_OVER" a routine that
// presses the game-over screen's next button once it shows. When its object is destroyed the
// preference is written back to 0 and the store saved at once, so the switch lasts one run.
//
// A decision run, two frames after its trigger: merges (else a talent upgrade) while one succeeds;
// then buys a card (and claims it once its claim button shows), or else buys a slot, or else moves
// three units at random, stops the strength bar at random and presses fight. A newer trigger stops
// a run that is still waiting. After fight, a hold routine holds the hold-fight button from the
// start of Fighting until every occupied group was sent or Fighting ends.
//
// Waiting allocates nothing: frame waits, and wait-until predicates that capture only `this` (the
// routines end with their owner).
#include <cstdint>
#include <memory>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/EventInterfaces.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class FormulaController;
class GameController;

namespace Quenzo {

class Game;
class GroupUnit;
class PlayerSecret;

class AutoPlayController : public BaseBehaviour,
                           public IController,
                           public IEventListener,
                           public IEventBehaviour,
                           public IEventStart,
                           public IEventAwake {
public:
    static constexpr const char* kPreferenceKey = "CollectDataAutoPlay";
    static constexpr float kAwakeTimeScale = 3.0f;
    static constexpr float kStartTimeScale = 10.0f;
    static constexpr int kWaitFrames = 2;  // before a run acts and before a press
    static constexpr int kMoveCount = 3;

    AutoPlayController();

    void LocateController() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourStart() override;
    void BehaviourAwake() override;
    void OnDestroy() override;
    // Does nothing.
    void CollectDataAutoPlay() {}

    // The actions of a decision run; each true when it acted.
    // The first pair in list order that can merge (a group at maxUnitTier is never merged).
    bool TryMerge();
    // A paid talent upgrade; true only when the upgrade count rose.
    bool TryUpgradeTalent();
    // A card purchase; true only when the purchase opened its card (state OpeningCard).
    bool TryBuyCard();
    // A slot purchase; true only when the slot count rose.
    bool TryBuySlot();
    // One occupied group moved to one empty group, both drawn with the engine's global generator;
    // the unit objects move with it. False without an empty or an occupied group.
    bool TryMove();

    // Decision runs that reached their actions (tests and tools read it).
    int actingRunCount() const { return m_ActingRuns; }

private:
    static bool IsSwitchOn();
    void SwitchOn(float timeScale);
    void StartDecisionRun();
    engine::Routine DecisionRun();
    void ClaimCard();
    engine::Routine HoldFight();
    engine::Routine PressGameOverNext();
    bool IsCardClaimShown() const;
    bool IsFightHoldOver();

    GameController* m_GameController = nullptr;
    FormulaController* m_FormulaController = nullptr;
    Game* m_Game = nullptr;
    PlayerSecret* m_Player = nullptr;
    std::vector<GroupUnit*> m_TempList;   // occupied groups of a move
    std::vector<GroupUnit*> m_EmptyList;  // empty groups of a move
    engine::RoutineId m_Run;              // the decision run still waiting, if any
    engine::RoutineId m_Hold;
    bool m_Acting = false;  // a run is inside its actions (its own events must not stop it)
    int m_ActingRuns = 0;
};

}  // namespace Quenzo
