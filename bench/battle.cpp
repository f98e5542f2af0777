// Whole battles of the level flow, headless on a manual clock at 60 frames a second: a full board of
// high-tier groups against a high level's army, from the fight button to the game over. Reported:
// simulated frames per second of wall time, heap allocations per steady fight frame (once both
// armies are out, until the game over), the battle's length in frames; and an empty scene's frame
// as the baseline of the player loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "battle/BaseCharacter.h"
#include "battle/BattleReset.h"
#include "battle/BattleScene.h"
#include "battle/GameController.h"
#include "core/EventController.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "state/ConfigAssets.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevel = 79;                 // shown level 80
constexpr float kSteadyAfterSeconds = 4.0f;  // every group and wave has left by then
constexpr int kMaxFrames = 60 * 180;

// The melee classes (the ones with unit templates) and a board of 40 Tier5 groups (200 units).
std::shared_ptr<BaseGameConfig> BattleConfig() {
    auto config = Quenzo::ConfigAssets::LoadBaseGameConfig();
    std::vector<std::shared_ptr<Quenzo::ClassTierData>> melee;
    for (const auto& c : config->classTierData)
        if (c->unitClass == CharacterClass::PunchMan || c->unitClass == CharacterClass::GiantTanker ||
            c->unitClass == CharacterClass::BatMan)
            melee.push_back(c);
    config->classTierData = melee;
    config->defaultGroups.clear();
    for (int p = 0; p < Quenzo::Game::MAX_SLOT_UNLOCK; ++p) {
        const CharacterClass c = p % 3 == 0 ? CharacterClass::GiantTanker : CharacterClass::PunchMan;
        config->defaultGroups.emplace_back(c, CharacterGroupTier::Tier5, p);
    }
    return config;
}

struct LevelBattle {
    std::unique_ptr<engine::Runtime> runtime;
    BattleScene scene;

    LevelBattle() {
        engine::Log::SetConsoleEnabled(false);
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        Quenzo::ResetBattleStateForTests();
        runtime = std::make_unique<engine::Runtime>();
        engine::Time::SetFixedDeltaTime(kFrame);
        engine::Random::InitState(21);
        auto config = BattleConfig();
        Quenzo::PlayerSecret& player = *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
        for (const auto& g : config->defaultGroups)
            player.groups.push_back(std::make_shared<Quenzo::GroupUnit>(g.unitClass, g.unitTier, g.position));
        player.level = kLevel;
        BattleSceneOptions options;
        options.levelFlow = true;
        options.config = config;
        scene = BattleScene::Build(options);
        Quenzo::Game& game = *Quenzo::Pool::Get<Quenzo::Game>();
        game.powerEnemyAI = -1.0f;  // no road in this scene: the enemy sends every wave at once
        game.isHaveBonusBossLevel = false;
        runtime->Step(kFrame);  // the host's start sets up the level
    }
    ~LevelBattle() {
        runtime.reset();
        Quenzo::ResetBattleStateForTests();
    }
    GameController& gc() { return *scene.controller.Get(); }
};

void BM_BattleFightToGameOver(benchmark::State& state) {
    LevelBattle battle;
    GameController& gc = battle.gc();
    long frames = 0, steadyFrames = 0, steadyAllocations = 0, allocatingFrames = 0, deathFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gc.InitLevel(kLevel);
        state.ResumeTiming();
        gc.OnClickFight();
        int f = 0;
        for (; f < kMaxFrames && gc.currentGameState != GameController::GameState::Fighting; ++f) battle.runtime->Step(kFrame);
        gc.OnHoldFight();
        for (int fight = 0; f < kMaxFrames && gc.currentGameState == GameController::GameState::Fighting; ++f, ++fight) {
            const long before = bench::g_Allocations.load();
            const size_t units = gc.listUnit.size();
            battle.runtime->Step(kFrame);
            if (fight >= static_cast<int>(kSteadyAfterSeconds * 60.0f)) {
                ++steadyFrames;
                const long made = bench::g_Allocations.load() - before;
                steadyAllocations += made;
                allocatingFrames += made > 0;
                deathFrames += gc.listUnit.size() != units;
            }
        }
        frames += f;
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_battle"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    state.counters["allocs_per_steady_frame"] =
        benchmark::Counter(steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0);
    // Frames that allocated at all, and frames in which a unit died (a death starts its delayed
    // calls and the level money's pop), per steady frame.
    state.counters["allocating_frames"] =
        benchmark::Counter(steadyFrames ? static_cast<double>(allocatingFrames) / static_cast<double>(steadyFrames) : 0.0);
    state.counters["death_frames"] =
        benchmark::Counter(steadyFrames ? static_cast<double>(deathFrames) / static_cast<double>(steadyFrames) : 0.0);
    // Per steady frame: frames that allocated at all, and frames in which a unit died (a death
    // starts the unit's delayed calls and the level money's pop).
    state.counters["allocating_frames"] =
        benchmark::Counter(steadyFrames ? static_cast<double>(allocatingFrames) / static_cast<double>(steadyFrames) : 0.0);
    state.counters["death_frames"] =
        benchmark::Counter(steadyFrames ? static_cast<double>(deathFrames) / static_cast<double>(steadyFrames) : 0.0);
    state.counters["units"] = benchmark::Counter(static_cast<double>(gc.numberAllyBeginMatch + gc.numberEnemyBeginMatch));
}
BENCHMARK(BM_BattleFightToGameOver)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: a frame of a scene holding only the controller host.
void BM_EmptySceneFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    Quenzo::ResetBattleStateForTests();
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->BeginLoad();
    engine::GameObject::Create("EventController")->AddComponent<Quenzo::EventController>();
    runtime->EndLoad();
    for (int i = 0; i < 60; ++i) runtime->Step(kFrame);
    const long before = bench::g_Allocations.load();
    for (auto _ : state) runtime->Step(kFrame);
    state.counters["allocs_per_frame"] = bench::AllocationsPerIteration(state, before);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    runtime.reset();
    Quenzo::ResetBattleStateForTests();
}
BENCHMARK(BM_EmptySceneFrame);

}  // namespace
