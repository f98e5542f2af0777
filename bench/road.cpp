// A battle frame on the road: an endless train on each track (50 wagons each), cars coming and
// going, and the road-box predictor's three tests (both flanks, then the centre) for an enemy
// waiting to leave, plus its own per-frame centre test. Heap allocations per frame are counted.
// The same frame also runs with the battle scene around it: the battle controller's unit pass over
// units fighting in the battle area, and a real enemy unit of the line-up waiting to be sent.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/BaseCharacter.h"
#include "battle/BattleReset.h"
#include "battle/BattleScene.h"
#include "battle/CarController.h"
#include "battle/GameController.h"
#include "battle/IRoadBoxPredictor.h"
#include "battle/IRoadUnit.h"
#include "battle/RoadBoxPredictor.h"
#include "battle/TrainController.h"
#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "core/ProcessReset.h"
#include "core/RandomUtils.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "scene/RoadPrefab.h"
#include "state/ConfigAssets.h"
#include "state/PlayerSecret.h"
#include "state/SkarvelTimeConfig.h"

#include "AllocationCounter.h"

namespace {
using namespace Quenzo;

constexpr float kFrame = 1.0f / 60.0f;

class WaitingEnemy : public engine::Component, public IRoadUnit {
public:
    bool IsEnemyUnit() const override { return true; }
    bool IsSentToBattle() const override { return false; }
};

// The sending window closes at once: the first train on each track is endless.
template <class StepFrame>
void StartEndlessTrains(const RoadParts& road, StepFrame&& step) {
    EventController::RaiseEvent(GameEvent::SPAWN_UNITS);
    EventController::RaiseEvent(GameEvent::START_FIGHT);
    road.trains->isAllowSendArmyToArea = false;
    while (road.trains->ListTrains().size() < 2) step();
}

// The enemy dispatch's questions for `unit` (both flanks, then the centre), then one frame.
bool PredictAndStep(engine::Runtime& runtime, engine::Component* unit) {
    IRoadBoxPredictor* predictor = Pool::Get<RoadBoxPredictorRef>()->Get();
    predictor->SetUnit(unit);
    const bool flank = predictor->IsPredictHitTrain(false, false);
    const bool centre = predictor->IsPredictHitTrain(false, true);
    runtime.Step(kFrame);
    return flank || centre;
}

// Frames of `battle` for the benchmark's loop: allocations per frame, the share of frames that
// allocated at all (a car setting off or coming back makes and drops a tween), and the share in
// which the predictor saw a train.
template <class Battle>
void RunFrames(benchmark::State& state, Battle& battle) {
    long hits = 0;
    long framesAllocating = 0;
    const long before = g_Allocations.load();
    for (auto _ : state) {
        const long at = g_Allocations.load();
        hits += battle.Frame();
        framesAllocating += g_Allocations.load() != at;
    }
    const auto frames = static_cast<double>(state.iterations());
    const auto allocations = static_cast<double>(g_Allocations.load() - before);
    state.counters["allocs_per_frame"] = benchmark::Counter(allocations / frames);
    state.counters["allocating_frames"] = benchmark::Counter(static_cast<double>(framesAllocating) / frames);
    state.counters["hit_frames"] = benchmark::Counter(static_cast<double>(hits) / frames);
}

struct RoadBattle {
    std::unique_ptr<engine::Runtime> runtime;
    RoadParts road;
    WaitingEnemy* enemy = nullptr;

    explicit RoadBattle(bool withCars) {
        engine::Log::SetConsoleEnabled(false);
        ResetProcessStateForTests();
        runtime = std::make_unique<engine::Runtime>();
        engine::Random::InitState(7);
        Pool::Set<SkarvelTimeConfig>(ConfigAssets::LoadSkarvelTimeConfig());
        Pool::Get<PlayerSecret>()->level = 1;
        runtime->BeginLoad();
        engine::Camera* camera = RoadPrefab::BuildOverviewCamera();
        engine::GameObject* host = engine::GameObject::Create("Host");
        host->AddComponent<EventController>();
        road = RoadPrefab::Build(host, camera);
        engine::GameObject* unit = engine::GameObject::Create("Enemy");
        unit->transform().SetPosition({-6.0f, 0.0f, 14.0f});
        enemy = unit->AddComponent<WaitingEnemy>();
        runtime->EndLoad();
        Pool::Get<RoadBoxPredictorRef>()->Set(road.predictor);
        road.predictor->SetUnit(enemy);
        road.predictor->SetUnitRadius(1.0f);
        if (!withCars) road.cars->m_ListCars.clear();
        runtime->Step(kFrame);

        StartEndlessTrains(road, [this] { runtime->Step(kFrame); });
        for (int i = 0; i < 600; ++i) Frame();  // cars on the road, pools and buffers grown
    }
    ~RoadBattle() {
        runtime.reset();
        ResetProcessStateForTests();
    }
    bool Frame() { return PredictAndStep(*runtime, enemy); }
};

// Argument 1: with cars; 0: the trains and the predictor only.
void BM_RoadBattleFrame(benchmark::State& state) {
    RoadBattle battle(state.range(0) != 0);
    RunFrames(state, battle);
}
BENCHMARK(BM_RoadBattleFrame)->Arg(1)->Arg(0);

// The battle scene with the road under its host: `units` fighting in the battle area (between the
// tracks, out of the trains' way), the endless trains, the cars, and an enemy of the line-up
// waiting at its start line while the predictor's three tests run for it every frame.
struct BattleOnTheRoad {
    std::unique_ptr<engine::Runtime> runtime;
    BattleScene scene;
    RoadParts road;
    BaseCharacter* waiting = nullptr;

    explicit BattleOnTheRoad(int units) {
        ResetBattleStateForTests();
        engine::Log::SetConsoleEnabled(false);
        runtime = std::make_unique<engine::Runtime>();
        engine::Time::SetFixedDeltaTime(kFrame);
        engine::Random::InitState(7);
        RandomUtils::Seed(7);
        Pool::Get<PlayerSecret>()->level = 1;
        BattleSceneOptions options;
        options.beforeController = [this](engine::GameObject& host) {
            road = RoadPrefab::Build(&host, RoadPrefab::BuildOverviewCamera());
        };
        scene = BattleScene::Build(options);
        Pool::Get<RoadBoxPredictorRef>()->Set(road.predictor);
        GameController& gc = *scene.controller.Get();
        gc.currentGameState = GameController::GameState::Fighting;
        for (int i = 0; i < units; ++i) {
            const bool ally = i % 2 == 0;
            const engine::Vector3 at{-10.0f + static_cast<float>(i % 12) * 0.8f, 0.0f,
                                     4.0f + static_cast<float>(i / 12) * 0.8f};
            BaseCharacter* u = gc.AddUnit(ally, CharacterClass::PunchMan, CharacterGroupTier::Tier1, at,
                                          {0.0f, ally ? 0.0f : 180.0f, 0.0f}, nullptr);
            u->hitPoint = u->maxHitPoint = 1e30f;
            u->MoveToBattleArea();
        }
        waiting = gc.AddUnit(false, CharacterClass::PunchMan, CharacterGroupTier::Tier1, {-6.0f, 0.0f, 14.0f},
                             {0.0f, 180.0f, 0.0f}, gc.enemyGroup.front().Get());
        Pool::Get<RoadBoxPredictorRef>()->Get()->SetUnitRadius(1.0f);
        runtime->Step(kFrame);
        StartEndlessTrains(road, [this] { Frame(); });
        // Steady: until a whole second passes without an allocation, at most a minute of game time.
        for (int i = 0; i < 600; ++i) Frame();
        for (int second = 0; second < 60; ++second) {
            const long before = g_Allocations.load();
            for (int i = 0; i < 60; ++i) Frame();
            if (g_Allocations.load() == before) break;
        }
    }
    ~BattleOnTheRoad() {
        runtime.reset();
        ResetBattleStateForTests();
    }
    bool Frame() { return PredictAndStep(*runtime, waiting); }
};

// Argument: the units fighting in the battle area.
void BM_BattleFrameOnTheRoad(benchmark::State& state) {
    BattleOnTheRoad battle(static_cast<int>(state.range(0)));
    RunFrames(state, battle);
    state.counters["units"] = static_cast<double>(battle.scene.controller->listUnit.size());
}
BENCHMARK(BM_BattleFrameOnTheRoad)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// The predictor's three tests alone.
void BM_PredictorThreeTests(benchmark::State& state) {
    RoadBattle battle(true);
    IRoadBoxPredictor* predictor = Pool::Get<RoadBoxPredictorRef>()->Get();
    const long before = g_Allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(predictor->IsPredictHitTrain(false, false));
        benchmark::DoNotOptimize(predictor->IsPredictHitTrain(false, true));
    }
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(g_Allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PredictorThreeTests);
}  // namespace
