// The battle controller's battle: the ally dispatch while the hold-fight button is held, the enemy
// dispatch in waves (timed against the trains when the enemy AI plays), the battle clock, the death
// handlers and the dispatch verdict.
#include <algorithm>

#include "balance/BattleRules.h"
#include "balance/EnemyDispatchRules.h"
#include "battle/BaseCharacter.h"
#include "battle/CharacterCommon.h"
#include "battle/EffectCoinSprite.h"
#include "battle/EffectCoinUI.h"
#include "battle/GameController.h"
#include "battle/GroupFighting.h"
#include "battle/GroupReviveUnit.h"
#include "battle/IRoadBoxPredictor.h"
#include "battle/SpawnArea.h"
#include "battle/TrainController.h"
#include "battle/WarningController.h"
#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/LinqHelper.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "state/Game.h"
#include "state/GroupUnit.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"
#include "state/SkarvelTimeConfig.h"

using engine::Handle;

namespace {
float Draw(const Vector2Class& range) { return engine::Random::Range(range.x, range.y); }
}  // namespace

// ---- ally dispatch --------------------------------------------------------------------------------

void GameController::OnHoldFight() {
    isHoldFight = true;
    if (!m_SendAllyArmyCorou && !isTutTrain) m_SendAllyArmyCorou = m_Session.StartRoutine(SendAllyArmy());
}

void GameController::OnReleaseFight() {
    isHoldFight = false;
    StopRoutineHandle(m_SendAllyArmyCorou);
}

engine::Routine GameController::SendAllyArmy() {
    const float interval = Draw(Quenzo::Pool::Get<SkarvelTimeConfig>()->intervalAlly);
    std::shared_ptr<Quenzo::GroupUnit> group = GetGroupUnit();
    if (!group) co_return;
    for (;;) {
        const int batch = game().numGroupEnemySend();
        for (int k = 0; k < batch && group; ++k) {
            for (const auto& h : group->listUnits)
                if (auto* unit = dynamic_cast<BaseCharacter*>(h.Get())) unit->MoveToBattleArea();
            m_ListGroupUnitFighted.push_back(group->position);
            group = GetGroupUnit();
        }
        co_await engine::WaitForSeconds{interval};
        if (!group) co_return;
    }
}

bool GameController::IsGroupToSend(const Quenzo::GroupUnit& group) const {
    return !group.listUnits.empty() &&
           std::find(m_ListGroupUnitFighted.begin(), m_ListGroupUnitFighted.end(), group.position) == m_ListGroupUnitFighted.end();
}

bool GameController::HasGroupToSend() const {
    for (const auto& g : playerSecret->groups)
        if (g && IsGroupToSend(*g)) return true;
    return false;
}

std::shared_ptr<Quenzo::GroupUnit> GameController::GetGroupUnit() {
    Quenzo::SpawnArea* board = game().spawnArea.Get();
    m_GroupCandidates.clear();
    for (const auto& g : playerSecret->groups)
        if (g && IsGroupToSend(*g)) m_GroupCandidates.push_back(g);
    if (m_GroupCandidates.empty()) return nullptr;
    if (board) {
        const float centreZ = centerPos ? centerPos->transform().position().z : 0.0f;
        Quenzo::Linq::OrderBy(m_GroupCandidates, [board](const std::shared_ptr<Quenzo::GroupUnit>& g) {
            return board->GetGroupPos(g->position).x;
        });
        Quenzo::Linq::OrderBy(m_GroupCandidates, [board, centreZ](const std::shared_ptr<Quenzo::GroupUnit>& g) {
            return centreZ - board->GetGroupPos(g->position).z;
        });
    }
    std::shared_ptr<Quenzo::GroupUnit> first = m_GroupCandidates.front();
    m_GroupCandidates.clear();
    return first;
}

// ---- enemy dispatch -------------------------------------------------------------------------------

engine::Routine GameController::SendEnemyArmy() {
    Quenzo::Game& g = game();
    auto collectIdle = [this] {
        m_EnemyIdle.clear();
        for (const auto& h : listEnemy.items())
            if (BaseCharacter* u = h.Get(); u && !u->isActive && u->IsAlive()) m_EnemyIdle.push_back(h);
    };
    collectIdle();
    const SkarvelTimeConfig& timing = *Quenzo::Pool::Get<SkarvelTimeConfig>();
    const float delay = Draw(timing.timeEnemyDelay);
    const float numEnemy = Draw(timing.numEnemySend);
    g.isEnemyAI = g.powerEnemyAI >= 0.0f;
    EnemyDispatchRules::Budget budget;
    if (g.isEnemyAI) budget = EnemyDispatchRules::AiBudget(g.powerEnemyAI, static_cast<int>(m_EnemyIdle.size()));
    m_EnemyBudget = budget;
    while (!m_EnemyIdle.empty()) {
        collectIdle();
        const int count = EnemyDispatchRules::WaveSize(numEnemy, static_cast<int>(m_EnemyIdle.size()));
        // Each wave takes at least a frame: a delay of 0 resumes on the next one.
        co_await engine::WaitForSeconds{delay};
        // The units of this wave, before any of them leaves (a unit's walk changes nothing here).
        std::vector<Handle<BaseCharacter>> wave(m_EnemyIdle.begin(), m_EnemyIdle.begin() + std::min<std::ptrdiff_t>(count, m_EnemyIdle.size()));
        for (const auto& unit : wave) co_await SendEnemyUnit(unit);
    }
}

engine::Routine GameController::SendEnemyUnit(Handle<BaseCharacter> handle) {
    BaseCharacter* unit = handle.Get();
    if (!unit) co_return;
    Quenzo::Game& g = game();
    if (!g.isEnemyAI) {
        unit->MoveToBattleArea();
        co_return;
    }
    using Mode = EnemyDispatchRules::Mode;
    EnemyDispatchRules::Budget& budget = m_EnemyBudget;
    if (budget.maxDead <= 0)
        g.SetEnemyPerfectMove();
    else if (budget.maxLive <= 0)
        g.SetEnemyPerfectDead();
    else
        g.SetEnemyPerfectFromPowerAI();
    Mode mode = g.isEnemyPerfectDead ? Mode::PerfectDead : Mode::PerfectMove;
    if (IRoadBoxPredictor* predictor = Quenzo::Pool::Get<RoadBoxPredictorRef>()->Get())
        predictor->SetUnitRadius(mode == Mode::PerfectMove ? 1.0f : 0.0f);
    for (;;) {
        unit = handle.Get();
        if (!unit || !unit->IsAlive() || !listEnemy.Contains(unit)) co_return;
        bool flank = false, centre = false;
        if (IRoadBoxPredictor* predictor = Quenzo::Pool::Get<RoadBoxPredictorRef>()->Get()) {
            predictor->SetUnit(unit);
            flank = predictor->IsPredictHitTrain(false, false);
            centre = predictor->IsPredictHitTrain(false, true);
        }
        const EnemyDispatchRules::Step step = EnemyDispatchRules::Check(mode, budget, flank, centre);
        if (step.leave) {
            if (step.mode != mode) {
                // The unit radius stays as it was set for the first mode.
                if (step.mode == Mode::PerfectMove)
                    g.SetEnemyPerfectMove();
                else
                    g.SetEnemyPerfectDead();
            }
            EnemyDispatchRules::Spend(budget, step.mode);
            unit->MoveToBattleArea();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// ---- battle clock ---------------------------------------------------------------------------------

engine::Routine GameController::CountDownBattle() {
    int n = Quenzo::NumberConvert::TruncToInt(game().battleTime);
    engine::Text* text = textBonusBossTime.Get();
    if (text) text->gameObject().SetActive(true);
    while (n > 0) {
        if ((text = textBonusBossTime.Get())) text->text = std::to_string(n);
        co_await engine::WaitForSeconds{1.0f};
        --n;
    }
    if ((text = textBonusBossTime.Get())) text->gameObject().SetActive(false);
    if (currentGameState == GameState::GameOver) co_return;
    TweenBarriers(true);
    if (auto* trains = Controllers::Get<Quenzo::TrainController>()) trains->isAllowSendArmyToArea = false;
    StopRoutineHandle(m_SendAllyArmyCorou);
    StopRoutineHandle(m_SendEnemyArmyCorou);
    if (GroupFighting* fighting = groupFighting.Get())
        if (engine::Button* hold = fighting->buttonHoldFight.Get()) hold->gameObject().SetActive(false);
    if (auto* warning = Controllers::Get<Quenzo::WarningController>()) warning->ShowWarning(false);
    m_IsBattleClockOver = true;
    GroupReviveUnit* popup = groupReviveUnit.Get();
    if (popup && popup->IsShow()) co_return;
    RunClockEndCheck();
}

void GameController::RunClockEndCheck() {
    // Units never sent drop out of the battle.
    auto notInBattle = [](BaseCharacter* u) { return !u->isActive || !u->IsAlive(); };
    listAlly.RemoveIf(notInBattle);
    listEnemy.RemoveIf(notInBattle);
    listUnit.RemoveIf(notInBattle);
    UpdateUnitCountText();
    if (listAlly.empty())
        CheckShowRevivePopup();
    else if (listEnemy.empty())
        GameOver(true);
}

// ---- deaths ---------------------------------------------------------------------------------------

void GameController::AddAllUnitEvent() {
    m_ListStartAlly.assign(listAlly.items().begin(), listAlly.items().end());
    SetupGoldPerEnemy();
    Handle<GameController> self(this);
    for (const auto& h : listUnit.items()) {
        BaseCharacter* unit = h.Get();
        if (!unit) continue;
        Handle<BaseCharacter> u(unit);
        unit->onDead = [self, u] {
            GameController* gc = self.Get();
            if (BaseCharacter* dead = u.Get(); gc && dead) gc->OnUnitDead(dead, false);
        };
        if (!unit->isEnemy)
            unit->onIsInBattleArea = [self] {
                GameController* gc = self.Get();
                if (gc && gc->IsLastAlly()) gc->ShowTxtResultSendAlly();
            };
    }
}

void GameController::SetupGoldPerEnemy() {
    m_GoldShares.Setup(static_cast<int>(listEnemy.size()), game().goldPerLevelWin,
                       GetTalentMultiplier(TalentType::MoreGoldIncrease));
}

void GameController::AddNeutralUnitEvent(BaseCharacter* unit) {
    if (!unit) return;
    Handle<GameController> self(this);
    Handle<BaseCharacter> u(unit);
    unit->onDead = [self, u] {
        GameController* gc = self.Get();
        if (BaseCharacter* dead = u.Get(); gc && dead) gc->OnUnitDead(dead, true);
    };
    unit->onIsInBattleArea = [u] {
        if (BaseCharacter* joined = u.Get()) joined->IsNeutralTransform = false;
    };
}

// The death handlers run inside a unit's death, which happens during the unit pass (the update of
// the unit that dies or of its killer), inside the physics step's trigger dispatch (a train or car)
// or at an animation event. What keeps that safe:
// - the unit pass walks a snapshot of listUnit and skips units no longer listed; the lists keep
//   handles and their removals never move the objects, which stay alive until the next set-up
//   recycles them, so a trigger or animation callback still running on a dead unit finds it whole;
// - the battle's end (GameOver) only stops routines (none is running here: deaths do not happen
//   inside the routines) and changes the state and the screens; everything that walks the units at
//   the end (the celebration) runs 0.5 s later in the effect routine;
// - the end checks act only in Fighting, so a death during or after the game over, or in another
//   state, removes and counts the unit but ends nothing.
void GameController::OnUnitDead(BaseCharacter* unit, bool isNeutral) {
    listUnit.Remove(unit);
    if (unit->isEnemy) {
        AddBattlePassKill();
        listEnemy.Remove(unit);
        PayKill(*unit, isNeutral);
        if (!isNeutral) RaiseKillMissions(*unit);
    } else {
        listAlly.Remove(unit);
        if (!unit->isDeadByTrain) listDeadAlly.Add(unit);
    }
    UpdateUnitCountText();
    CheckBattleEnd();
}

void GameController::RaiseKillMissions(const BaseCharacter& unit) {
    std::shared_ptr<DailyMissionData> DailyMissionSet::*mission = nullptr;
    switch (unit.CharacterClass()) {
        case CharacterClass::PunchMan: mission = &DailyMissionSet::killHooligan50; break;
        case CharacterClass::GiantTanker: mission = &DailyMissionSet::killBigBrother10; break;
        case CharacterClass::RockThrower: mission = &DailyMissionSet::killChairThrower40; break;
        case CharacterClass::DoggyRunner: mission = &DailyMissionSet::killDoggo20; break;
        case CharacterClass::BatMan: mission = &DailyMissionSet::killBatMan10; break;
        default: break;
    }
    if (mission) RaiseDailyMission(mission, 1);
    RaiseDailyMission(&DailyMissionSet::killEnemies200, 1);
}

void GameController::PayKill(BaseCharacter& unit, bool isNeutral) {
    Quenzo::Game& g = game();
    const bool trainPays = g.isEnemyDeadByTrainEarnMoney || !unit.isDeadByTrain;
    const bool splashPaid = unit.IsBossUnit && g.isHasBossMoneySplash;
    if (!trainPays || splashPaid || IsFightPvp() || currentGameState == GameState::GameOver) return;
    const float multiplier = GetTalentMultiplier(TalentType::MoreGoldIncrease);
    const float bounty = unit.characterConfig ? static_cast<float>(unit.characterConfig->bounty) : 0.0f;
    float amount = 0.0f;
    if (isNeutral)
        amount = (g.isFixedMoney() ? static_cast<float>(GetGoldPerEnemy()) : bounty) * multiplier;
    else
        amount = g.isFixedMoney() ? static_cast<float>(GetGoldPerEnemy()) : bounty * multiplier;
    const int gold = Quenzo::NumberConvert::FloorToInt(amount);
    if (isNeutral || !g.isFixedMoneyLose) AddTempMoney(gold);
    if (!isNeutral && g.isEffectCoinByUnitKilled)
        if (CharacterCommon* common = unit.characterCommon())
            if (EffectCoinSprite* coin = common->effectCoinSprite.Get()) coin->ShowEffect(gold);
}

void GameController::CheckBattleEnd() {
    if (currentGameState != GameState::Fighting) return;
    // listAlly holds the allies still on the board too: deaths lose the battle only once every
    // ally has been sent and killed; before that the clock decides.
    if (listEnemy.empty())
        GameOver(true);
    else if (listAlly.empty())
        CheckShowRevivePopup();
}

// ---- dispatch verdict -----------------------------------------------------------------------------

bool GameController::IsLastAlly() {
    Quenzo::Linq::Where(m_ListStartAlly, m_ListAllyInBattleArea,
                        [](const Handle<BaseCharacter>& u) { return u && u->isCanTarget; });
    Quenzo::Linq::Where(m_ListStartAlly, m_ListAllyRemaining, [](const Handle<BaseCharacter>& u) {
        return u && (!u->isActive || (u->IsAlive() && !u->isCanTarget));
    });
    return m_ListAllyRemaining.empty();
}

void GameController::ShowTxtResultSendAlly() {
    if (!game().isHavePerfectRun) return;
    bool isShowFx = false;
    const std::string text = GetTextSpawnAllyResult(static_cast<int>(m_ListAllyInBattleArea.size()),
                                                    static_cast<int>(m_ListStartAlly.size()), isShowFx);
    if (EffectCoinUI* effect = effectStrengthBar.Get()) {
        if (engine::Text* shown = effect->text()) {
            shown->fontSize = 150;
            shown->text = text;
        }
        effect->ShowEffect();
    }
    if (!isShowFx) return;
    RaiseDailyMission(&DailyMissionSet::perfectRun5, 1);
    for (const auto& h : listAlly.items())
        if (BaseCharacter* unit = h.Get()) unit->PerfectRun();
}

std::string GameController::GetTextSpawnAllyResult(int countAllyAlive, int totalAlly, bool& isShowFx) {
    using Band = BattleRules::SendBand;
    const Band band = BattleRules::GetSendBand(countAllyAlive, totalAlly);
    isShowFx = band == Band::VeryHigh;
    const std::vector<std::string>& texts = band == Band::VeryLow ? m_VeryLowTxts
                                            : band == Band::Low   ? m_LowTxts
                                            : band == Band::Medium ? m_MediumTxts
                                            : band == Band::High  ? m_HighTxts
                                                                  : m_VeryHighTxts;
    return texts[static_cast<std::size_t>(m_Rng.Range(0, static_cast<int32_t>(texts.size())))];
}
