#pragma once
// A headless battle of a named line-up, for tests and the battle_sim tool: the scene (controller
// host with the GameController, the shared effects, the arena, the unit templates), the units of
// the scenario dispatched at once, and frames of 1/60 s until one side is empty.
//
// Placeholder of the level flow: there is no level set-up, fight button, dispatch or game over
// yet. The simulation stands in for them: it sets the state to Fighting and sends every unit at
// the start, and its death handler (a stand-in too) takes the dead unit out of listUnit and its
// side's list, and ends the battle when a side is empty (state GameOver, then OnGameOver on every
// unit left).
//
// What it records: an event log (units entering the battle area, hit-point changes, deaths, the
// end), one line per event with its frame, and a final-state hash: FNV-1a (64 bits) over the units
// in creation order (side, class, tier, hit points, position, alive, death frame), the deaths in
// order, and the states of the engine's global generator and of RandomUtils. With the same seed
// the log and the hash are the same, run after run and process after process.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleScenario.h"
#include "battle/BattleScene.h"
#include "engine/Object.h"

class BaseCharacter;
class GameController;

class BattleSimulation {
public:
    struct Options {
        int32_t seed = 0;
        float maxSeconds = 120.0f;  // game time after which an undecided battle stops
    };
    enum class Winner { None, Allies, Enemies };
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Builds the scene in the current runtime, which must run on a manual clock. The generators
    // (engine::Random, RandomUtils) are seeded with options.seed; the class tables, timing and
    // bonus-boss configuration come from the assets folder.
    BattleSimulation(const BattleScenario& scenario, Options options);
    ~BattleSimulation();
    BattleSimulation(const BattleSimulation&) = delete;
    BattleSimulation& operator=(const BattleSimulation&) = delete;

    // Creates the scenario's units and sends them all toward the battle area.
    void Start();
    // One frame; false once the battle has ended or its time is up.
    bool Step();
    // Start (when not started yet), then frames until the end.
    void Run();

    bool ended() const { return m_Ended; }
    Winner winner() const { return m_Winner; }
    int64_t frame() const { return m_Frame; }
    double seconds() const { return static_cast<double>(m_Frame) / 60.0; }
    const std::vector<std::string>& log() const { return m_Log; }
    uint64_t StateHash() const;
    static std::string WinnerName(Winner winner);

    GameController& controller() const;
    const BattleScene& scene() const { return m_Scene; }
    // The scenario's units in creation order.
    std::vector<BaseCharacter*> units() const;

private:
    struct UnitRecord {
        engine::Handle<BaseCharacter> unit;
        std::string label;  // "ally0", "enemy2"
        float lastHitPoint = 0.0f;
        int64_t deathFrame = -1;
    };
    void OnUnitDead(size_t index);
    void End(Winner winner);
    void LogHitPoints();
    void Log(const std::string& line);

    const BattleScenario& m_Scenario;
    Options m_Options;
    BattleScene m_Scene;
    std::vector<UnitRecord> m_Units;
    std::vector<size_t> m_Deaths;
    std::vector<std::string> m_Log;
    int64_t m_Frame = 0;
    bool m_Started = false;
    bool m_Ended = false;
    Winner m_Winner = Winner::None;
};
