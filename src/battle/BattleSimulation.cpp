/*
 * Plays a scripted battle in fixed frames and records what happened. The constructor seeds the
 * generators and builds the scene, Start creates the units, and Step starts due fights, advances
 * the runtime and then compares hit points. The units report back through callbacks that find
 * their record by its index in m_Units, so a death can end the battle in the middle of a frame.
 * m_Ended latches the first verdict, and m_Frame is the time base for log stamps, fight starts and
 * the time limit.
 */
#include "battle/BattleSimulation.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "battle/BaseCharacter.h"
#include "battle/CharacterEffects.h"
#include "battle/BattleStateHash.h"
#include "battle/GameController.h"
#include "core/Pool.h"
#include "core/RandomUtils.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "state/Game.h"

namespace {

// Without a precision argument to_chars writes the shortest digits that read back to the same
// float and ignores the locale, so logs of two runs can be compared as text.
std::string FloatText(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}


}  // namespace

// Keeps a reference to the scenario, so the caller's object must live at least until Start has
// read its units and name.
BattleSimulation::BattleSimulation(const BattleScenario& scenario, Options options)
    : m_Scenario(scenario), m_Options(options) {
    engine::Runtime& rt = engine::Runtime::Require();
    if (!rt.manualClock()) throw std::logic_error("BattleSimulation needs a runtime on a manual clock");
    // Seeded before the scene is built, so that a random draw made during the build already comes
    // from the seeded state.
    RandomUtils::SeedAllSources(options.seed);
    engine::Time::SetFixedDeltaTime(kFrameSeconds);
    m_Scene = BattleScene::Build();
}

GameController& BattleSimulation::controller() const { return *m_Scene.controller.Get(); }

BattleSimulation::~BattleSimulation() {
    // The units outlive the simulation (the runtime owns them): they no longer call into it.
    for (auto& r : m_Units)
        if (BaseCharacter* unit = r.unit.Get()) {
            unit->onDead = nullptr;
            unit->onIsInBattleArea = nullptr;
        }
}

void BattleSimulation::Start() {
    if (m_Started) return;
    // The A/B application, which this harness does not run, chooses the tag; without one, ranged
    // units would never become targetable and the battle would never end.
    if (Quenzo::Pool::Get<Quenzo::Game>()->archerActiveTag.empty())
        throw std::logic_error("BattleSimulation: Game.archerActiveTag is empty, so ranged units would never fight");
    // Set only after the tag check: a Start that threw there can be called again once the tag is
    // filled.
    m_Started = true;
    GameController& gc = controller();
    int allies = 0, enemies = 0;
    for (const auto& u : m_Scenario.units) {
        const float z = u.isAlly ? m_Scene.allyStartZ : m_Scene.enemyStartZ;
        const float x = u.x;
        engine::GameObject* parent = u.isAlly ? gc.allyGroup.Get() : gc.enemyGroup.front().Get();
        BaseCharacter* unit =
            gc.AddUnit(u.isAlly, u.unitClass, u.tier, {x, 0.0f, z}, {0.0f, u.isAlly ? 0.0f : 180.0f, 0.0f}, parent);
        if (!unit) throw std::runtime_error("scenario " + m_Scenario.name + ": a unit could not be created");
        // The callbacks below capture this index and not a pointer to the record, because m_Units
        // may move its records as it grows.
        const size_t index = m_Units.size();
        UnitRecord record;
        record.unit = unit;
        record.label = u.isAlly ? "ally" + std::to_string(allies++) : "enemy" + std::to_string(enemies++);
        record.lastHitPoint = unit->hitPoint;
        // Seconds are rounded to the nearest frame: 0.5 gives frame 30. A unit with a start time
        // does not walk in the loop below but waits for StartDueFights.
        if (u.startFightAt >= 0.0f)
            record.fightStartFrame = static_cast<int64_t>(std::lround(u.startFightAt / kFrameSeconds));
        m_Units.push_back(std::move(record));
        unit->onDead = [this, index] { OnUnitDead(index); };
        unit->onIsInBattleArea = [this, index] { Log(m_Units[index].label + " enters the battle area"); };
    }
    gc.currentGameState = GameController::GameState::Fighting;
    // A second loop, so that every unit exists before the first one moves.
    for (const auto& r : m_Units)
        if (BaseCharacter* unit = r.unit.Get(); unit && r.fightStartFrame < 0) unit->MoveToBattleArea();
    Log("start " + m_Scenario.name + " seed " + std::to_string(m_Options.seed));
}

// Runs before Step advances m_Frame: a start frame of 0 fires in the first Step, and one of 30 is
// logged as f30.
void BattleSimulation::StartDueFights() {
    for (auto& r : m_Units) {
        if (r.fightStartFrame < 0 || r.fightStartFrame > m_Frame) continue;
        // Cleared before the unit is checked, so a unit that is dead or gone by now has its order
        // dropped and not retried.
        r.fightStartFrame = -1;
        BaseCharacter* unit = r.unit.Get();
        if (!unit || !unit->IsAlive()) continue;
        unit->StartFight(1.0f, kFightVerdict, 1.0f);
        Log(r.label + " starts its fight, target " + LabelOf(unit->currentMoveTarget.Get()));
    }
}

// Testing `unit` first keeps a null argument from matching a record whose own unit no longer
// exists.
std::string BattleSimulation::LabelOf(const BaseCharacter* unit) const {
    for (const auto& r : m_Units)
        if (unit && r.unit.Get() == unit) return r.label;
    return "none";
}

bool BattleSimulation::Step() {
    if (!m_Started) Start();
    if (m_Ended) return false;
    StartDueFights();
    // Advanced before the runtime runs, so events raised inside the step carry the new number;
    // entries from Start carry f0.
    ++m_Frame;
    engine::Runtime::Require().Step(kFrameSeconds);
    LogHitPoints();
    // A battle decided in the last frame keeps its winner, since the limit counts only while
    // undecided. 120 s is reached at frame 7200.
    if (!m_Ended && seconds() >= m_Options.maxSeconds) End(Winner::None);
    return !m_Ended;
}

void BattleSimulation::Run() {
    while (Step()) {
    }
}

void BattleSimulation::Log(const std::string& line) { m_Log.push_back("f" + std::to_string(m_Frame) + " " + line); }

// The comparison is exact: the net change since the last look is logged, then becomes the new
// baseline.
void BattleSimulation::LogHitPoints() {
    for (auto& r : m_Units) {
        BaseCharacter* unit = r.unit.Get();
        if (!unit || unit->hitPoint == r.lastHitPoint) continue;
        Log(r.label + " hp " + FloatText(r.lastHitPoint) + " -> " + FloatText(unit->hitPoint));
        r.lastHitPoint = unit->hitPoint;
    }
}

void BattleSimulation::OnUnitDead(size_t index) {
    UnitRecord& r = m_Units[index];
    BaseCharacter* unit = r.unit.Get();
    if (!unit) return;
    LogHitPoints();  // the blow that killed it comes first
    r.deathFrame = m_Frame;
    m_Deaths.push_back(index);
    Log(r.label + " dies");
    GameController& gc = controller();
    gc.listUnit.Remove(unit);
    (unit->isEnemy ? gc.listEnemy : gc.listAlly).Remove(unit);
    // A death after the end is still logged, hashed and taken out of the lists, but gives no
    // second verdict.
    if (m_Ended) return;
    // Enemies are tested first, so the allies win if both lists are empty here.
    if (gc.listEnemy.empty())
        End(Winner::Allies);
    else if (gc.listAlly.empty())
        End(Winner::Enemies);
}

void BattleSimulation::End(Winner winner) {
    if (m_Ended) return;
    // Set before OnGameOver is called, so a death reported from inside it cannot enter End again.
    m_Ended = true;
    m_Winner = winner;
    GameController& gc = controller();
    gc.currentGameState = GameController::GameState::GameOver;
    for (size_t i = 0; i < gc.listUnit.size(); ++i)
        if (BaseCharacter* unit = gc.listUnit[i]) unit->OnGameOver();
    Log("end, winner " + WinnerName(winner) + " at " + FloatText(static_cast<float>(seconds())) + " s");
}

std::string BattleSimulation::WinnerName(Winner winner) {
    switch (winner) {
        case Winner::Allies: return "allies";
        case Winner::Enemies: return "enemies";
        case Winner::None: break;
    }
    return "none";
}

// A destroyed unit stays in the result as a null pointer, so indices keep matching the scenario.
std::vector<BaseCharacter*> BattleSimulation::units() const {
    std::vector<BaseCharacter*> out;
    for (const auto& r : m_Units) out.push_back(r.unit.Get());
    return out;
}

uint64_t BattleSimulation::StateHash() const {
    Fnv1a h;
    for (const auto& r : m_Units) {
        const BaseCharacter* u = r.unit.Get();
        // Existence is hashed too, so a destroyed unit leaves a mark instead of being silently
        // passed over.
        h.Value(u != nullptr);
        if (!u) continue;
        h.Value(u->isEnemy);
        BattleStateHash::Unit(h, *u);
        h.Value(u->IsAlive());
        h.Value(r.deathFrame);
    }
    for (size_t index : m_Deaths) h.Value(static_cast<uint64_t>(index));
    BattleStateHash::RandomSources(h);
    return h.hash();
}
